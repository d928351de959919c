/*
 * Keeps a face's plane as a point and a normal, moves it with a matrix and finds where a segment
 * crosses it.
 */
#include "modeller/surface.h"

#include <cmath>

namespace {
constexpr double kParallel = 0.0001;
}

Surface::Surface(const Vector3& point, const Vector3& normal) : point(point), normal(normal) {
  this->normal.Normalize();
}

void Surface::Transform(const Matrix4& m) {
  Vector3 tip = point.Add(normal);
  point.Transform(m);
  tip.Transform(m);
  normal = tip.Subtract(point);
}

std::int16_t Surface::IntersectSegment(const Vector3& start, const Vector3& direction,
                                       float length, Vector3& crossing) const {
  const double along = normal.Dot(direction);
  if (std::fabs(along) <= kParallel) {
    Vector3 towardPlane = point.Subtract(start);
    // Normalising makes the test below one of angle, independent of how far start lies from the
    // plane's point.
    towardPlane.Normalize();
    return std::fabs(normal.Dot(towardPlane)) <= kParallel ? 0 : -1;
  }
  // For the plane z = 5, start (0, 0, 0) and direction (0, 0, 1), t is 5, a hit when length is at
  // least 5.
  const double t = normal.Dot(point.Subtract(start)) / along;
  if (t < 0.0 || t > length) return 0;
  crossing = start.Add(direction.Scale(static_cast<float>(t)));
  return 1;
}
