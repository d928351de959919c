// Axis defaults, moves and the axis line that follows the axes above.
#include "machine/machine_axis.h"

#include <cstring>

#include "machine/assembly.h"

namespace {

bool IsAnyOf(const char* name, const char* const* names) {
  for (; *names; ++names) {
    if (std::strcmp(name, *names) == 0) return true;
  }
  return false;
}

// The direction a whole axis name stands for; zero for other names.
Vector3 DirectionOfName(const char* name, bool rotaryNamesToo) {
  static const char* const alongX[] = {"X", "U", nullptr};
  static const char* const alongY[] = {"Y", "V", nullptr};
  static const char* const alongZ[] = {"Z", "W", nullptr};
  static const char* const aboutX[] = {"A", "P", nullptr};
  static const char* const aboutY[] = {"B", "Q", nullptr};
  static const char* const aboutZ[] = {"C", "R", nullptr};
  if (IsAnyOf(name, alongX) || (rotaryNamesToo && IsAnyOf(name, aboutX))) return {1, 0, 0};
  if (IsAnyOf(name, alongY) || (rotaryNamesToo && IsAnyOf(name, aboutY))) return {0, 1, 0};
  if (IsAnyOf(name, alongZ) || (rotaryNamesToo && IsAnyOf(name, aboutZ))) return {0, 0, 1};
  return {};
}

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

void MachineAxis::SetDefaultsFromName() {
  const char* text = name.Text();
  kind = std::strpbrk(text, "ABCPQR") ? kRotary : kLinear;
  axisLine = Line();
  axisLine.direction = DirectionOfName(text, true);
}

std::int16_t MachineAxis::Move(float value, Matrix4& out, bool relative) {
  out.SetIdentity();
  const float delta = relative ? value : value - position;
  position = relative ? position + value : value;
  if (delta == 0.0f) return 1;
  return MoveBy(delta, out);
}

std::int16_t MachineAxis::ReturnToZero(Matrix4& out) {
  out.SetIdentity();
  const float delta = -position;
  position = 0.0f;
  if (delta == 0.0f) return 1;
  return MoveBy(delta, out);
}

std::int16_t MachineAxis::MoveBy(float delta, Matrix4& out) {
  if (IsZero(axisLine.direction)) {
    const Vector3 named = kind == kLinear ? DirectionOfName(name.Text(), false) : Vector3();
    if (!IsZero(named)) {
      axisLine.direction = named;
    } else if (assembly) {
      axisLine = assembly->axisLine;
    }
  }
  if (kind == kLinear) {
    out.TranslateAlong(axisLine.direction, delta);
  } else {
    out.RotateAboutLine(axisLine.start, axisLine.direction, delta);
  }
  if (assembly) assembly->TransformAxes(out);
  return 1;
}

void MachineAxis::Transform(const Matrix4& m) {
  if (IsZero(axisLine.direction) && assembly) axisLine = assembly->axisLine;
  axisLine.Transform(m);
}

MachineAxis* MachineAxis::ParentAxis() const {
  if (!assembly || !assembly->Owner()) return nullptr;
  return assembly->Owner()->axis;
}

String MachineAxis::TravelLimitMessage() const {
  if (position < minTravel) return name + " axis position is less than min travel limit.";
  if (position > maxTravel) return name + " axis position is greater than max travel limit.";
  return String("");
}
