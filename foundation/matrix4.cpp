#include "foundation/matrix4.h"

#include <cmath>
#include <limits>

#include "foundation/angle_units.h"
#include "foundation/line_rotation.h"
#include "foundation/mat4d.h"
#include "foundation/matrix_cofactors.h"

namespace {

// Any unit vector perpendicular to the unit vector v: v crossed with the
// coordinate axis it leans on least.
Vector3 PerpendicularTo(const Vector3& v) {
  const float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  Vector3 axis;
  if (ax <= ay && ax <= az) {
    axis = Vector3(1, 0, 0);
  } else if (ay <= az) {
    axis = Vector3(0, 1, 0);
  } else {
    axis = Vector3(0, 0, 1);
  }
  Vector3 perpendicular = v.Cross(axis);
  perpendicular.Normalize();
  return perpendicular;
}

Matrix4 Translation(float x, float y, float z) {
  Matrix4 translation;
  translation.m[12] = x;
  translation.m[13] = y;
  translation.m[14] = z;
  return translation;
}

}  // namespace

Matrix4::Matrix4() { SetIdentity(); }

void Matrix4::SetIdentity() {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void Matrix4::Set(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                  float m8, float m9, float m10, float m11, float m12, float m13, float m14,
                  float m15) {
  const float values[16] = {m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15};
  for (int i = 0; i < 16; ++i) m[i] = values[i];
}

Matrix4& Matrix4::Copy(const Matrix4& other) {
  *this = other;
  return *this;
}

void Matrix4::CopyTwice(Matrix4& secondDestination, const Matrix4& source) {
  Copy(source);
  secondDestination.Copy(*this);
}

Matrix4& Matrix4::Multiply(Matrix4& result, const Matrix4& a, const Matrix4& b) {
  float product[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += double(a.m[4 * r + k]) * b.m[4 * k + c];
      product[4 * r + c] = static_cast<float>(sum);
    }
  for (int i = 0; i < 16; ++i) result.m[i] = product[i];
  return result;
}

Matrix4& Matrix4::Add(Matrix4& result, const Matrix4& a, const Matrix4& b) {
  for (int i = 0; i < 16; ++i) result.m[i] = static_cast<float>(double(a.m[i]) + b.m[i]);
  return result;
}

Matrix4& Matrix4::Subtract(Matrix4& result, const Matrix4& a, const Matrix4& b) {
  for (int i = 0; i < 16; ++i) result.m[i] = static_cast<float>(double(a.m[i]) - b.m[i]);
  return result;
}

Matrix4 Matrix4::Transposed() const {
  Matrix4 transposed;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) transposed.m[4 * c + r] = m[4 * r + c];
  return transposed;
}

double Matrix4::Determinant() const {
  double wide[16], cofactor[16];
  Mat4dFromFloat(wide, m);
  return MatrixCofactors(wide, cofactor);
}

Matrix4 Matrix4::Invert(bool* inverted) const {
  double wide[16], cofactor[16];
  Mat4dFromFloat(wide, m);
  const double determinant = MatrixCofactors(wide, cofactor);
  Matrix4 inverse;
  bool ok = determinant != 0.0 && std::isfinite(determinant);
  for (int i = 0; ok && i < 4; ++i)
    for (int j = 0; ok && j < 4; ++j) {
      const double value = static_cast<float>(cofactor[4 * j + i]) / determinant;
      ok = std::fabs(value) <= std::numeric_limits<float>::max();
      inverse.m[4 * i + j] = static_cast<float>(value);
    }
  if (!ok) inverse.SetIdentity();
  if (inverted) *inverted = ok;
  return inverse;
}

void Matrix4::Translate(float x, float y, float z) { Multiply(*this, *this, Translation(x, y, z)); }

void Matrix4::TranslateAlong(const Vector3& direction, float distance) {
  const Vector3 offset = direction.Scale(distance);
  Translate(offset.x, offset.y, offset.z);
}

void Matrix4::RotateAboutLine(const Vector3& point, const Vector3& direction, float angle) {
  Multiply(*this, *this, MakeLineRotation(point, direction, angle, 1.0f));
}

void Matrix4::RotateOnto(const Vector3& point, const Vector3& from, const Vector3& to) {
  Vector3 unitFrom = from, unitTo = to;
  unitFrom.Normalize();
  unitTo.Normalize();
  const double dot = unitFrom.Dot(unitTo);
  if (dot > 0.9999) return;
  float angle;
  Vector3 axis;
  if (dot < -0.9999) {
    // Opposite directions: any axis at right angles turns one onto the other.
    angle = 180.0f;
    axis = PerpendicularTo(unitFrom);
  } else {
    angle = std::fabs(dot) < 0.0001 ? 90.0f : static_cast<float>(std::acos(dot) * RadToDeg);
    axis = unitFrom.Cross(unitTo);
    axis.Normalize();
  }
  RotateAboutLine(point, axis, angle);
}

void Matrix4::ClearTranslation() { m[12] = m[13] = m[14] = 0.0f; }

void Matrix4::RotateAboutAxis(float angle, int axis) {
  if (axis < 0 || axis > 2) return;
  const float c = static_cast<float>(std::cos(double(angle)));
  const float s = static_cast<float>(std::sin(double(angle)));
  SetIdentity();
  switch (axis) {
    case 0: m[5] = c; m[6] = -s; m[9] = s; m[10] = c; break;
    case 1: m[0] = c; m[2] = -s; m[8] = s; m[10] = c; break;
    case 2: m[0] = c; m[1] = s; m[4] = -s; m[5] = c; break;
  }
}
