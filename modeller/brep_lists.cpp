#include "modeller/brep_lists.h"

#include <limits>

#include "modeller/vertex.h"

Bbox VertexList::ComputeBbox() const {
  Bbox box;
  if (GetCount() == 0) return box;
  // Start from the widest range, so that no vertex lies beyond the box.
  constexpr float kHuge = std::numeric_limits<float>::max();
  float low[3] = {kHuge, kHuge, kHuge};
  float high[3] = {-kHuge, -kHuge, -kHuge};
  for (const Vertex* vertex : *this) {
    const float p[3] = {vertex->point.x, vertex->point.y, vertex->point.z};
    for (int axis = 0; axis < 3; ++axis) {
      if (low[axis] > p[axis]) low[axis] = p[axis];
      if (high[axis] < p[axis]) high[axis] = p[axis];
    }
  }
  box.Set(low[0], high[0], low[1], high[1], low[2], high[2]);
  return box;
}
