/*
 * Differences are taken in double so that subtracting float coordinates loses less precision; a
 * distance exactly equal to the tolerance still counts as coinciding.
 */
#include "modeller/point_tolerance.h"

#include <cmath>

double Distance(const Vector3& point, float x, float y, float z) {
  const double dx = double(point.x) - x;
  const double dy = double(point.y) - y;
  const double dz = double(point.z) - z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double Distance(const Vector3& a, const Vector3& b) { return Distance(a, b.x, b.y, b.z); }

bool Coincides(const Vector3& a, const Vector3& b) { return Distance(a, b) <= kPointTolerance; }

bool IsApart(const Vector3& a, const Vector3& b) { return Distance(a, b) > kPointTolerance; }
