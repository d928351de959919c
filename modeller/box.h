// Box: a parallelepiped given by a corner and three edge vectors.
#pragma once

#include "modeller/solid.h"

class Box : public Solid {
 public:
  Box(String name, const Vector3& corner, const Vector3& edgeU, const Vector3& edgeV,
      const Vector3& edgeW);

  void Dump(std::FILE*, int) override {}
  int GetKind() const override { return kBox; }
  void WriteStatement(std::FILE* out) override;
  // Eight vertices and six faces; never fails.
  std::int16_t BuildModel(Model*& out);

  Vector3 corner;
  Vector3 edgeU;
  Vector3 edgeV;
  Vector3 edgeW;
};
