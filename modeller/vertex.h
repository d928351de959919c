// Vertex: a corner of a model's boundary, shared by every face that meets
// there. It remembers where it was before the last transform, which the
// sweep of a moving model spans.
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/matrix4.h"
#include "foundation/vector3.h"
#include "modeller/brep_lists.h"
#include "modeller/entity.h"

class Vertex : public Entity {
 public:
  explicit Vertex(const Vector3& point);

  int GetClassCode() const override { return kVertexClass; }
  String GetName() const override { return GeneratedName("Vertex"); }
  // Level 2 and above add the vertex's edges and the vertices across them.
  void Dump(std::FILE* file, int level) const;

  // previousPoint = point, then point x m.
  void Transform(const Matrix4& m);

  Vector3 point;
  // -1 for the vertices of a sweep model; the polygon renderer keeps the
  // vertex's position in its model's list here.
  std::int32_t index = 0;
  // The edges ending here; not owned.
  EdgeList edges{3};
  Vector3 previousPoint;
};
