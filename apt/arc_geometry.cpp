#include "apt/arc_geometry.h"

#include <cmath>
#include <numbers>

namespace {

// Arcs shorter than this along the circle are whole circles.
constexpr double kClosedArcLength = 0.0001;
// The step of an arc smaller than its tolerance: more than any sweep, so
// the arc is one chord.
constexpr double kOneChordStep = 9.424778;

}  // namespace

ArcVector ArcVectorFrom(const float values[3]) { return {values[0], values[1], values[2]}; }
ArcVector operator+(const ArcVector& a, const ArcVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
ArcVector operator-(const ArcVector& a, const ArcVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
ArcVector operator*(double factor, const ArcVector& a) { return {factor * a.x, factor * a.y, factor * a.z}; }
double Dot(const ArcVector& a, const ArcVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
ArcVector Cross(const ArcVector& a, const ArcVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool MakeUnit(ArcVector& a) {
  const double length = std::sqrt(Dot(a, a));
  if (!(length > 1e-9) || !std::isfinite(length)) return false;
  a = (1.0 / length) * a;
  return true;
}

void SetArcSweep(ArcPlane& arc, const ArcVector& end, double tolerance) {
  const ArcVector d = end - arc.centre;
  double sweep = std::atan2(Dot(d, arc.v), Dot(d, arc.u));
  if (sweep < 0.0) sweep += 2.0 * std::numbers::pi;
  if (std::fabs(sweep * arc.radius) < kClosedArcLength) sweep = 2.0 * std::numbers::pi;
  arc.sweep = sweep;

  if (!(tolerance > 0.0)) tolerance = kDefaultArcTolerance;
  double step = arc.radius >= tolerance ? 2.0 * std::acos(1.0 - tolerance / arc.radius) : kOneChordStep;
  if (sweep / step > kMaxArcChords) step = sweep / kMaxArcChords;
  arc.step = step;
}

ArcVector ArcPoint(const ArcPlane& arc, double theta) {
  return arc.centre + (arc.radius * std::cos(theta)) * arc.u + (arc.radius * std::sin(theta)) * arc.v;
}

int ArcChordPoints(const ArcPlane& arc) {
  int count = 0;
  while (count * arc.step < arc.sweep) ++count;
  return count;
}
