// The records of the tool, holder and tool-assembly libraries: cutters with
// a cylindrical shank, holders of nose, grooved flange and taper, and tool
// assemblies pairing a tool with a holder or naming a file of model
// statements. Lengths are held in inches.
#pragma once

#include <cstdint>

#include "foundation/library_string.h"
#include "foundation/vector3.h"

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
};
