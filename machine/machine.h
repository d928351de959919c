// Machine: the simulator's record of one machine tool: the parameters of
// its data file "machine.dat", its axes (owned), the root assembly of its
// model, the turret indexers of a turning machine and the tool assembly on
// its spindle (all three owned by the model tree).
#pragma once

#include <cstdint>

#include "foundation/library_string.h"
#include "foundation/linked_list.h"
#include "foundation/matrix4.h"
#include "foundation/vector3.h"
#include "machine/turret_indexer_list.h"

class Assembly;
class MachineAxis;
class ToolSlotList;
struct ToolLibraries;

// The axes of a machine, in the order of its axis names; removing them
// deletes them.
class MachineAxisList : public LinkedList {
 public:
  ~MachineAxisList() override { RemoveAll(); }
  void RemoveAll() override;
  void Add(MachineAxis* axis) { AddTail(new ListNode(axis)); }
  MachineAxis* AxisOf(const ListNode* node) const {
    return static_cast<MachineAxis*>(node->item);
  }
};

// Axis names kept from one "AxisNames" line.
inline constexpr int kMaxAxisNames = 100;

class Machine {
 public:
  Machine() = default;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  String GetName() const { return name; }

  // Reads the data file; keys outside the format are passed over, a later
  // line wins. 1, or -1 when it cannot be opened.
  std::int16_t ReadParameters(const String& fileName);
  // Writes "machine.dat" in the current directory and, with axisFiles, each
  // axis's own file. 1, or -1 when it cannot be written.
  std::int16_t WriteParameters(bool axisFiles);
  // A minimal model file, one assembly per axis, to fileName or else to the
  // name's first eight characters followed by ".mdl". 1, or -1.
  std::int16_t WriteModel(const String& fileName);

  // Sets the named axes to the values and gives the spindle's tip point,
  // tool axis and placement in the frame of the table. 0 without axes.
  std::int16_t ToolInTableFrame(std::int16_t count, const char* const* names,
                                const double* values, double toolLength, Vector3& tip,
                                Vector3& toolAxis, Matrix4& frame);
  // Moves the machine assembly by -point. -1 without one.
  std::int16_t SetZero(const Vector3& point);

  // Tool mounting by family: a milling machine mounts the tool assembly of
  // the slot numbered number on its spindle; a turning machine mounts
  // every slot's tool on its turret stations (LoadTools) or indexes the
  // turret to the tool's station (ChangeTool). 0 for another family.
  std::int16_t LoadTools(ToolSlotList& slots, std::int32_t number, ToolLibraries& libraries);
  std::int16_t ChangeTool(ToolSlotList& slots, std::int32_t number, ToolLibraries& libraries);
  // -1 for no slots, -2 without machine assembly or spindle, -1 when the
  // slot has no tool assembly; 1 once mounted or already mounted.
  std::int16_t MountToolAssembly(ToolSlotList& slots, std::int32_t number,
                                 ToolLibraries& libraries);
  // -1 for no slots, -2 without machine assembly, turrets or a turret's
  // assembly; else the last removal's result, 1 when none.
  std::int16_t MountTurretTools(ToolSlotList& slots, ToolLibraries& libraries);
  // Appends one node per turret station, numbered from 1 across the
  // turrets in order; the list owns the numbers it is given.
  void ListToolStations(LinkedList& stations) const;

  String name;
  String family;
  String type;
  String subType;
  String number;
  String description;
  String code;
  String workCell;
  String site;
  String plant;
  // LengthUnit code: 0 inch, 1 mm, 2 cm, 3 metre, 4 feet.
  std::int32_t lengthUnit = 0;
  String manufacturer;
  String controllerName;
  String controllerConfig;
  float totalLength = 0.0f;
  float totalWidth = 0.0f;
  float totalHeight = 0.0f;
  String envelopeShape{"rectangular"};
  float envelopeLength = 0.0f;
  float envelopeWidth = 0.0f;
  float envelopeHeight = 0.0f;
  float weight = 0.0f;
  Vector3 zeroPoint;
  Assembly* machineAssembly = nullptr;
  String axisNames;
  MachineAxisList axes;
  Assembly* mountedToolAssembly = nullptr;
  TurretIndexerList turretIndexers{100};
  std::int32_t numberOfTools = 0;
  float maxToolDiameter = 0.0f;
  float maxAdjToolDiameter = 0.0f;
  float maxToolLength = 0.0f;
  float toolChangeTime = 0.0f;
  Vector3 toolChangeAxis;
  String toolChangeType;
  std::uint8_t preSelectTool = 1;
  std::uint8_t autoToolChange = 1;
  float maxToolWeight = 0.0f;
  Vector3 toolChangePoint;
  std::uint8_t toolProbe = 0;
  String toolLibraryName;
  float hourlyCost = 0.0f;
  float operatorCost = 0.0f;
  String mtbf;
  float yearlyMaintCost = 0.0f;
  float machineAge = 0.0f;
  Vector3 viewFrontVector{0.0f, 0.0f, 1.0f};
  Vector3 viewUpVector{0.0f, 1.0f, 0.0f};
  Vector3 toolAssemblyAttachPoint;
  Vector3 workingAttachPoint;
  Vector3 toolAssemblyAttachVector{0.0f, 0.0f, 1.0f};
  Vector3 workingAttachVector{0.0f, 0.0f, 1.0f};

 private:
  // The turret of tool number and its station there; the last turret
  // when the number lies beyond them all and lastWhenBeyond is set. Null
  // when there is none.
  class TurretIndexer* TurretOfTool(std::int32_t number, std::int32_t& station,
                                    bool lastWhenBeyond) const;
};

// Makes a machine with its defaults and reads "machine.dat" and the axis
// files of its axis names from the current directory. The reader's result
// (1) when the file names axes; -2 when it names none or is missing (the
// machine is made all the same).
std::int16_t LoadMachine(Machine*& out);
// A machine whose axes are the regular assemblies of root's tree. 1.
std::int16_t MakeMachineFromAssembly(Assembly* root, Machine*& out);
