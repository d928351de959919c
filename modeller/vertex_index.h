// The vertices of a model by position, so that finding the vertex at a point
// costs the same however many vertices the model has.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/vector3.h"

class VertexList;

class VertexIndex {
 public:
  // The position in the list of the last vertex that coincides with the
  // point (within the point tolerance), or -1. The vertices added to the
  // list since the last call are taken in first.
  int FindLast(const VertexList& vertices, const Vector3& point);
  // Forgets every vertex: their positions have changed.
  void Clear();

 private:
  using Key = std::uint64_t;
  void Take(const VertexList& vertices);
  static Key KeyOf(std::int64_t x, std::int64_t y, std::int64_t z);

  std::unordered_map<Key, std::vector<int>> cells_;
  int taken_ = 0;  // list entries already in cells_
};
