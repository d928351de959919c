// HPoint: a homogeneous point of four floats, w = 1 for a point.
#pragma once

class Matrix4;
class Vector3;

class HPoint {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  HPoint() = default;
  HPoint(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  // Sets (v.x, v.y, v.z, 1) and returns a copy.
  HPoint Set(const Vector3& v);

  // Divides x, y, z by w and sets w = 1. A point at infinity (w = 0) is left
  // as it is: it has no finite image.
  void Normalize();

  // (x, y, z, w) x m, all four components.
  HPoint Transform(const Matrix4& m) const;
};
