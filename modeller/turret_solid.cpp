/*
 * Makes a regular prism by sweeping a polygon of stationCount sides, and works out where and in
 * which direction tools mount on its first side. BuildModel checks the parameters, lays out the
 * polygon in the z = 0 plane, lends it to SweepSolid as the profile, and calls PlaceStation once
 * the sweep has succeeded, because PlaceStation reads the placement. Transform later carries the
 * station point and the tool axis along with the solid.
 */
#include "modeller/turret_solid.h"

#include <cmath>
#include <numbers>

#include "foundation/session_logs.h"
#include "modeller/curve_list.h"
#include "modeller/line.h"
#include "modeller/point_list.h"

TurretSolid::TurretSolid(String name, std::int32_t stationCount, float thickness, float radius,
                         float originX, float originY, float originZ, float axisX, float axisY,
                         float axisZ)
    : SweepSolid(name, nullptr, thickness, Vector3(0, 0, 1), Vector3(originX, originY, originZ),
                 Vector3(axisX, axisY, axisZ)),
      stationCount(stationCount),
      radius(radius) {
  // Unlike the other solids, a turret keeps its state word 0.
  state = 0;
}

void TurretSolid::Transform(const Matrix4& m) {
  Solid::Transform(m);
  stationPoint.Transform(m);
  // The tool axis is a direction, so it is normalized again in case m scales.
  toolAxis.TransformDirection(m);
  toolAxis.Normalize();
}

void TurretSolid::WriteStatement(std::FILE* out) {
  const float* m = placement.m;
  std::fprintf(out, "\t%s = TurretSolid(%d,%g,%g,%g,%g,%g,%g,%g,%g)\n", NameText(), stationCount,
               length, radius, origin.x, origin.y, origin.z, axis.x, axis.y, axis.z);
  std::fprintf(out, "\tTranslate(%s, %g, %g, %g)\n", NameText(), m[12], m[13], m[14]);
}

std::int16_t TurretSolid::Abort(const char* reason) const {
  WriteOutputLog("Turret Name: ", false);
  WriteOutputLog(name, true);
  WriteOutputLog(reason, true);
  WriteOutputLog("Turret creation aborted", true);
  return -1;
}

std::int16_t TurretSolid::BuildModel(Model*& out) {
  // The negated comparisons turn away NaN as well as zero and negative sizes.
  if (stationCount < 1 || axis.Dot(axis) == 0.0 || !(length > 0.0f) || !(radius > 0.0f)) {
    return Abort("Encountered bad data during turret construction");
  }
  PointList stations(stationCount);
  Vector3(radius, 0, 0).RevolveAboutLine(Vector3(), Vector3(0, 0, 1), stationCount, stations,
                                         360.0f);
  CurveList sides(stationCount);
  for (int i = 0; i < stationCount; ++i) {
    // The modulo closes the polygon: with 6 stations, side 5 runs from station 5 back to station
    // 0.
    const Vector3& from = *stations.GetAt(i);
    const Vector3& to = *stations.GetAt((i + 1) % stationCount);
    sides.Add(new Line(Line::FromPoints(from, to)));
  }
  sides.closed = 1;
  profile = &sides;
  const std::int16_t result = SweepSolid::BuildModel(out);
  if (result == 1) PlaceStation();
  // The profile points at a local list, so it must be cleared before this method returns. The
  // clean-up comes before the result is tested so that a failed sweep frees the lines and points
  // too.
  profile = nullptr;
  sides.DeleteAll();
  stations.DeleteAll();
  if (result != 1) return Abort("Encountered bad data during turret main sweep solid construction");
  return 1;
}

// The side between stations 0 and 1: its outward normal lies half a station
// step on from station 0, at radius x cos(half step) from the axis.
void TurretSolid::PlaceStation() {
  // With 6 stations the half step is 30 degrees, and a radius of 100 puts the side's middle about
  // 86.6 from the axis.
  const double halfStep = 180.0 / stationCount;
  // The sweep's placement carries the turret's own origin to origin.
  Vector3 centre, station0(radius, 0, 0);
  centre.Transform(placement);
  station0.Transform(placement);
  Matrix4 turn;
  turn.RotateAboutLine(origin, axis, static_cast<float>(halfStep));
  // Subtracting the centre leaves the pure direction to station 0, which the half-step turn then
  // swings onto the side's normal.
  toolAxis = station0.Subtract(centre);
  toolAxis.TransformDirection(turn);
  toolAxis.Normalize();
  const float inset = static_cast<float>(radius * std::cos(halfStep * std::numbers::pi / 180.0));
  stationPoint = centre.Add(toolAxis.Scale(inset)).Add(axis.Scale(length * 0.5f));
}
