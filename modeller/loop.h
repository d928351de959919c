// Loop: the closed chain of edges that bounds a face.
#pragma once

#include <cstdint>
#include <cstdio>

#include "modeller/brep_lists.h"
#include "modeller/entity.h"

class Face;

class Loop : public Entity {
 public:
  // Numbered after the face's model's loops, added to them and to the
  // face's loops.
  Loop(Face* face, int edgeCapacity);

  int GetClassCode() const override { return kLoopClass; }
  String GetName() const override { return GeneratedName("Loop"); }
  void Dump(std::FILE* file, int level) const;

  Face* face;
  EdgeList edges;
  // 0 for an outer boundary.
  std::int32_t interior = 0;
};
