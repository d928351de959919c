// Sphere: a sphere about its centre, faceted in rings of latitude.
#pragma once

#include "modeller/solid.h"

class Sphere : public Solid {
 public:
  Sphere(String name, const Vector3& origin, const float& radius);

  void Dump(std::FILE* stream, int level) override;
  int GetKind() const override { return kSphere; }
  void WriteStatement(std::FILE* out) override;
  // -2 unless the radius is positive. The placement takes the centre.
  std::int16_t BuildModel(Model*& out);

  Vector3 origin;
  float radius;
};
