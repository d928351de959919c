/*
 * Implements the vector arithmetic by widening components to double, computing, and narrowing once
 * through FromDoubles. Normalize builds on Dot, TransformDirection on Transform and Subtract, and
 * RotateAboutLine on Transform with a matrix from MakeLineRotation. The methods that change the
 * vector compute all three components before assigning, so no component is calculated from an
 * already updated one.
 */
#include "foundation/vector3.h"

#include <cmath>

#include "foundation/hpoint.h"
#include "foundation/line_rotation.h"
#include "foundation/matrix4.h"

namespace {

Vector3 FromDoubles(double x, double y, double z) {
  return Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

}  // namespace

Vector3& Vector3::Copy(const Vector3& v) {
  *this = v;
  return *this;
}

Vector3 Vector3::Add(const Vector3& v) const {
  return FromDoubles(double(x) + v.x, double(y) + v.y, double(z) + v.z);
}

Vector3 Vector3::Subtract(const Vector3& v) const {
  return FromDoubles(double(x) - v.x, double(y) - v.y, double(z) - v.z);
}

Vector3 Vector3::Scale(float s) const {
  return FromDoubles(double(s) * x, double(s) * y, double(s) * z);
}

double Vector3::Dot(const Vector3& v) const {
  return double(x) * v.x + double(y) * v.y + double(z) * v.z;
}

Vector3 Vector3::Cross(const Vector3& v) const {
  return FromDoubles(double(y) * v.z - double(z) * v.y, double(z) * v.x - double(x) * v.z,
                     double(x) * v.y - double(y) * v.x);
}

Vector3 Vector3::MultiplyComponents(const Vector3& v) const {
  return FromDoubles(double(x) * v.x, double(y) * v.y, double(z) * v.z);
}

Vector3 Vector3::DivideComponents(const Vector3& v) const {
  // A zero component in v gives an infinity, or a NaN for 0 / 0.
  return FromDoubles(double(x) / v.x, double(y) / v.y, double(z) / v.z);
}

void Vector3::Normalize() {
  const double length = std::sqrt(Dot(*this));
  // The exact test is enough to prevent a division by zero: squares of even the smallest floats do
  // not underflow in double.
  if (length == 0.0) return;
  *this = FromDoubles(x / length, y / length, z / length);
}

bool Vector3::DiffersInAll(float otherX, float otherY, float otherZ) const {
  return x != otherX && y != otherY && z != otherZ;
}

void Vector3::Transform(const Matrix4& matrix) {
  // The vector is a row, so the translation sits in m[12] to m[14]. The elements m[3], m[7], m[11]
  // and m[15] are not used, and there is no division by w.
  const float* m = matrix.m;
  *this = FromDoubles(double(x) * m[0] + double(y) * m[4] + double(z) * m[8] + m[12],
                      double(x) * m[1] + double(y) * m[5] + double(z) * m[9] + m[13],
                      double(x) * m[2] + double(y) * m[6] + double(z) * m[10] + m[14]);
}

void Vector3::TransformDirection(const Matrix4& matrix) {
  // The origin's image is the matrix's translation, and subtracting it leaves the linear part.
  // With a shift of 10 along x, (1, 2, 3) becomes (11, 2, 3) and then (1, 2, 3) again.
  Vector3 origin;
  origin.Transform(matrix);
  Transform(matrix);
  *this = Subtract(origin);
}

Vector3 Vector3::FromHomogeneous(const HPoint& h) {
  if (h.w == 0.0f) {
    *this = Vector3(h.x, h.y, h.z);
  } else {
    *this = FromDoubles(h.x / double(h.w), h.y / double(h.w), h.z / double(h.w));
  }
  return *this;
}

void Vector3::RotateAboutLine(const Vector3& point, const Vector3& direction, float angle,
                              float factor) {
  Transform(MakeLineRotation(point, direction, angle, factor));
}
