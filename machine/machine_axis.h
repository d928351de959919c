// MachineAxis: one numerically controlled axis of a machine, read from its
// axis data file (the axis name followed by ".dat"). Moving the axis turns a
// change of position into a translation along, or a rotation about, its
// axis line; the caller applies that matrix to the driven assembly, while
// the move carries the axis lines of the axes mounted below.
#pragma once

#include <cstdint>

#include "foundation/library_string.h"
#include "foundation/matrix4.h"
#include "modeller/line.h"

class Assembly;
class Machine;

class MachineAxis {
 public:
  enum Kind : std::int32_t { kLinear = 0, kRotary = 1 };

  // 1, or -1 when the file cannot be opened. Lines with a missing or bad
  // value are passed over. A linear axis's lengths are in the machine's
  // length unit in the file and in inches here.
  std::int16_t Read(const String& fileName);
  // To fileName, or to the axis name followed by ".DAT" when it is empty;
  // the kind is first set from the name. 0, or -1 when it cannot be made.
  std::int16_t Write(const String& fileName);
  // Rotary when the name holds A, B, C, P, Q or R; the axis line from the
  // whole name (X U A P along x, Y V B Q along y, Z W C R along z).
  void SetDefaultsFromName();
  // To value (or by value, with relative): out is the motion that takes
  // the driven assembly there, the identity when the axis does not move.
  std::int16_t Move(float value, Matrix4& out, bool relative);
  std::int16_t ReturnToZero(Matrix4& out);
  // Carries the axis line by m, as the assemblies above this axis move.
  void Transform(const Matrix4& m);
  // The axis of the assembly this axis's assembly hangs under.
  MachineAxis* ParentAxis() const;
  // Empty within the travel limits, else the name and the limit passed.
  String TravelLimitMessage() const;

  String name;
  std::int32_t kind = kLinear;
  float maxTravel = 0.0f;
  float minTravel = 0.0f;
  float maxFeed = 0.0f;
  float minFeed = 0.0f;
  float accuracy = 0.0f;
  float repeatability = 0.0f;
  float maxAcceleration = 0.0f;
  float maxDeceleration = 0.0f;
  float home = 0.0f;
  float position = 0.0f;
  Line axisLine;
  String description;
  String controlSystem;
  String feedback;
  Machine* machine = nullptr;
  Assembly* assembly = nullptr;

 private:
  std::int16_t MoveBy(float delta, Matrix4& out);
  double LengthFactor() const;
};

// Makes the axis (handed back through out also when its file is missing),
// names it, sets the defaults of its name and reads name + ".dat" from the
// current directory. 1, or -1 when the file is missing.
std::int16_t LoadMachineAxis(Machine* machine, const String& name, MachineAxis*& out);
