// The records of the tool, holder and tool-assembly libraries: cutters with
// a cylindrical shank, holders of nose, grooved flange and taper, and tool
// assemblies pairing a tool with a holder or naming a file of model
// statements. Lengths are held in inches.
#pragma once

#include <cstdint>

#include "foundation/library_string.h"
#include "foundation/vector3.h"

class Assembly;
class CurveList;
struct ToolLibraries;

struct ToolRecord {
  String name;
  String family;
  String type;
  float diameter = 0.0f;
  float height = 0.0f;
  // Degrees.
  float alphaAngle = 0.0f;
  float betaAngle = 0.0f;
  float cornerRadius = 0.0f;
  float eLength = 0.0f;
  float fLength = 0.0f;
  float lengthCompensation = 0.0f;
  float diaCompensation = 0.0f;
  float mountingLength = 0.0f;
  float shankLength = 0.0f;
  float shankDia = 0.0f;
  Vector3 mountPoint;

  ToolRecord() = default;
  ToolRecord(const ToolRecord&) = delete;
  ToolRecord& operator=(const ToolRecord&) = delete;
  // Frees the profiles and an assembly that no tool assembly took.
  ~ToolRecord();
  // The cutter and shank, revolved about +z from the tip at z = 0, as the
  // tool's assembly (made when missing, else emptied and refilled). The
  // result of the last revolve, 1 on success.
  std::int16_t BuildAssembly();
  // Each 1, or -1 (the list empty) for a cutter diameter that is not
  // positive.
  std::int16_t BuildCutterProfile();
  std::int16_t BuildShankProfile();
  // Hands the built assembly to whoever mounts it; the record keeps none.
  Assembly* TakeAssembly();

  Assembly* assembly = nullptr;
  CurveList* cutterProfile = nullptr;
  CurveList* shankProfile = nullptr;
};

struct HolderRecord {
  String name;
  String family;
  String type;
  float diameter = 0.0f;
  float length = 0.0f;
  float flangeDiameter = 0.0f;
  float flangeLength = 0.0f;
  float maxTaperDiameter = 0.0f;
  float minTaperDiameter = 0.0f;
  float taperLength = 0.0f;
  Vector3 mountPoint;
  Vector3 mountDirection{0.0f, 0.0f, 1.0f};

  HolderRecord() = default;
  HolderRecord(const HolderRecord&) = delete;
  HolderRecord& operator=(const HolderRecord&) = delete;
  ~HolderRecord();
  // The holder revolved about +z with its mount point at z = 0.
  std::int16_t BuildAssembly();
  std::int16_t BuildProfile();
  Assembly* TakeAssembly();

  Assembly* assembly = nullptr;
  CurveList* profile = nullptr;
};

struct ToolAssembly {
  String name;
  String family;
  // The names of a tool and a holder of the libraries.
  String tool;
  String holder;
  float setLength = 0.0f;
  std::int32_t hasFileName = 0;
  String fileName;

  ToolAssembly() = default;
  ToolAssembly(const ToolAssembly&) = delete;
  ToolAssembly& operator=(const ToolAssembly&) = delete;
  ~ToolAssembly();
  // A new assembly in place of the last unmounted one: the tool moved down
  // by the set length and the holder, each built afresh from the libraries
  // (a name the libraries lack is passed over), or the statements of the
  // model file in the tools directory. 0, or -1 when the model file is not
  // named or cannot be read (no assembly then).
  std::int16_t Build(ToolLibraries& libraries);
  // 1, or -1 when the file cannot be opened.
  std::int16_t ReadModelFile(const String& path);
  // The built assembly for mounting: the mount owns it from then on.
  Assembly* TakeAssembly();

  Assembly* assembly = nullptr;
};
