// Cylinder: a right circular cylinder standing on its base centre along a
// unit axis.
#pragma once

#include "modeller/solid.h"

class Cylinder : public Solid {
 public:
  // The axis is divided by its length.
  Cylinder(String name, const Vector3& origin, const float& radius, const float& height,
           const Vector3& axis);

  void Dump(std::FILE* stream, int level) override;
  int GetKind() const override { return kCylinder; }
  Vector3 GetAxis() const override { return axis; }
  Vector3 GetOrigin() const override { return origin; }
  void WriteStatement(std::FILE* out) override;
  // Two caps and one side face per segment; -2 unless radius and height
  // are positive and the axis has a direction.
  std::int16_t BuildModel(Model*& out);

  Vector3 origin;
  float radius;
  float height;
  Vector3 axis;
};
