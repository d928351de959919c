// Matrix4: a 4x4 transform of sixteen floats, row-major (element 4r + c),
// applied to row vectors (p' = p x M) with the translation in elements 12,
// 13 and 14. Members that add a transform put it on the right, so it acts
// after the transform already held. Arithmetic runs in double precision.
#pragma once

#include "foundation/vector3.h"

class Matrix4 {
 public:
  float m[16];

  // The identity.
  Matrix4();

  void SetIdentity();
  void Set(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
           float m8, float m9, float m10, float m11, float m12, float m13, float m14, float m15);
  Matrix4& Copy(const Matrix4& other);
  // this = source, then secondDestination = this.
  void CopyTwice(Matrix4& secondDestination, const Matrix4& source);

  // result = a x b; result may be a or b. Returns result.
  static Matrix4& Multiply(Matrix4& result, const Matrix4& a, const Matrix4& b);
  static Matrix4& Add(Matrix4& result, const Matrix4& a, const Matrix4& b);
  static Matrix4& Subtract(Matrix4& result, const Matrix4& a, const Matrix4& b);

  Matrix4 Transposed() const;
  double Determinant() const;

  // The inverse. A matrix without a float inverse gives the identity;
  // inverted (when given) tells whether the inversion succeeded.
  Matrix4 Invert(bool* inverted = nullptr) const;

  void Translate(float x, float y, float z);
  void TranslateAlong(const Vector3& direction, float distance);
  // Turns by angle degrees about the line through point along direction.
  void RotateAboutLine(const Vector3& point, const Vector3& direction, float angle);
  // Turns about point so that direction from comes onto direction to.
  void RotateOnto(const Vector3& point, const Vector3& from, const Vector3& to);
  void ClearTranslation();

  // Replaces this with a rotation by angle radians about axis 0 (x), 1 (y)
  // or 2 (z); any other index leaves this unchanged. The x rotation turns the
  // other way from the y and z ones.
  void RotateAboutAxis(float angle, int axis);
};
