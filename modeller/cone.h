// Cone: a right circular cone or frustum standing on its base centre along a
// unit axis; a top radius of zero gives an apex.
#pragma once

#include "modeller/solid.h"

class Cone : public Solid {
 public:
  // The axis is divided by its length.
  Cone(String name, const Vector3& origin, const float& topRadius, const float& baseRadius,
       const float& height, const Vector3& axis);

  void Dump(std::FILE* stream, int level) override;
  int GetKind() const override { return kCone; }
  Vector3 GetAxis() const override { return axis; }
  Vector3 GetOrigin() const override { return origin; }
  void WriteStatement(std::FILE* out) override;
  // -2 unless the top radius is not negative, the base radius and the
  // height are positive and the axis has a direction. The placement takes
  // the cone's frame.
  std::int16_t BuildModel(Model*& out);

  Vector3 origin;
  float topRadius;
  float baseRadius;
  float height;
  Vector3 axis;
};
