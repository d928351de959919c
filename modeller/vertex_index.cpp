/*
 * Finds the last vertex at a point by hashing positions into cells one tolerance wide and testing
 * the vertices in the cells around the point. FindLast first takes in the list entries from taken_
 * onwards, so the list may grow between calls, but vertices that move need a Clear.
 */
#include "modeller/vertex_index.h"

#include <algorithm>
#include <cmath>

#include "modeller/brep_lists.h"
#include "modeller/point_tolerance.h"
#include "modeller/vertex.h"

namespace {

// Cells as wide as the point tolerance: coinciding points lie in the same
// or a neighbouring cell.
std::int64_t CellOf(float coordinate) {
  constexpr double kLimit = 1e15;  // far beyond any model; keeps the cast defined
  const double cell = std::floor(double(coordinate) / kPointTolerance);
  return static_cast<std::int64_t>(std::isnan(cell) ? 0.0 : std::clamp(cell, -kLimit, kLimit));
}

}  // namespace

VertexIndex::Key VertexIndex::KeyOf(std::int64_t x, std::int64_t y, std::int64_t z) {
  // Different cells may share a key; that merely adds candidates, since FindLast tests every one
  // with Coincides.
  Key key = static_cast<Key>(x) * 0x9E3779B97F4A7C15ull;
  key ^= static_cast<Key>(y) * 0xC2B2AE3D27D4EB4Full + (key << 6) + (key >> 2);
  key ^= static_cast<Key>(z) * 0x165667B19E3779F9ull + (key << 6) + (key >> 2);
  return key;
}

void VertexIndex::Take(const VertexList& vertices) {
  for (; taken_ < vertices.GetCount(); ++taken_) {
    const Vector3& p = vertices.GetAt(taken_)->point;
    cells_[KeyOf(CellOf(p.x), CellOf(p.y), CellOf(p.z))].push_back(taken_);
  }
}

int VertexIndex::FindLast(const VertexList& vertices, const Vector3& point) {
  // A list shorter than taken_ has lost vertices, and stored positions could run past its end, so
  // the index is rebuilt.
  if (taken_ > vertices.GetCount()) Clear();
  Take(vertices);
  const std::int64_t x = CellOf(point.x), y = CellOf(point.y), z = CellOf(point.z);
  int found = -1;
  // A vertex just across a cell border can still coincide, hence the 27 cells.
  for (std::int64_t dx = -1; dx <= 1; ++dx)
    for (std::int64_t dy = -1; dy <= 1; ++dy)
      for (std::int64_t dz = -1; dz <= 1; ++dz) {
        const auto cell = cells_.find(KeyOf(x + dx, y + dy, z + dz));
        if (cell == cells_.end()) continue;
        for (const int i : cell->second)
          if (i > found && Coincides(vertices.GetAt(i)->point, point)) found = i;
      }
  return found;
}

void VertexIndex::Clear() {
  cells_.clear();
  taken_ = 0;
}
