// Vector3: a point or direction of three floats. Arithmetic runs in double
// precision and is stored as floats; members return new vectors unless they
// say that they change this one.
#pragma once

class HPoint;
class Matrix4;

class Vector3 {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector3() = default;
  Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

  Vector3& Copy(const Vector3& v);
  Vector3 Add(const Vector3& v) const;
  Vector3 Subtract(const Vector3& v) const;
  Vector3 Scale(float s) const;
  double Dot(const Vector3& v) const;
  Vector3 Cross(const Vector3& v) const;  // this x v
  Vector3 MultiplyComponents(const Vector3& v) const;
  Vector3 DivideComponents(const Vector3& v) const;

  // Divides by the length; a zero vector has no direction and stays as it is.
  void Normalize();

  // True only when every component differs (exactly) from its counterpart.
  bool DiffersInAll(float otherX, float otherY, float otherZ) const;

  // This as a point (x, y, z, 1) times m.
  void Transform(const Matrix4& m);
  // This as a direction: the image of the point less the image of the origin.
  void TransformDirection(const Matrix4& m);

  // Sets this to (h.x, h.y, h.z) / h.w and returns a copy. A point at
  // infinity (w = 0) keeps its x, y, z rather than turning into infinities.
  Vector3 FromHomogeneous(const HPoint& h);

  // Turns this point by angle degrees about the line through point along
  // factor x direction (right-handed about the direction).
  void RotateAboutLine(const Vector3& point, const Vector3& direction, float angle,
                       float factor = 1.0f);

  // Appends count points to list: a copy of this, then each further point the
  // previous one turned by angle / count about the line. The list's Add takes
  // ownership of each new Vector3. A count below 1 adds only the copy.
  template <class PointList>
  void RevolveAboutLine(const Vector3& point, const Vector3& direction, const int& count,
                        PointList& list, float angle) const;
};

template <class PointList>
void Vector3::RevolveAboutLine(const Vector3& point, const Vector3& direction, const int& count,
                               PointList& list, float angle) const {
  Vector3 turned = *this;
  list.Add(new Vector3(turned));
  if (count < 1) return;
  const float step = angle / static_cast<float>(count);
  for (int i = 1; i < count; ++i) {
    turned.RotateAboutLine(point, direction, step);
    list.Add(new Vector3(turned));
  }
}
