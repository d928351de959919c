#include "engine/solid_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "engine/node_pools.h"

SolidFace* NcNewFace(float nx, float ny, float nz) {
  SolidFace* face = NcAllocZeroed<SolidFace>();
  if (face != nullptr) {
    face->normal[0] = nx;
    face->normal[1] = ny;
    face->normal[2] = nz;
  }
  return face;
}

SolidEdgeUse* NcNewEdgeUse(const SolidVertex& vertex) {
  SolidEdgeUse* use = NcAllocZeroed<SolidEdgeUse>();
  SolidVertex* owned = NcAllocZeroed<SolidVertex>();
  if (use == nullptr || owned == nullptr) {
    if (use != nullptr) NcFree(use);
    if (owned != nullptr) NcFree(owned);
    return nullptr;
  }
  *owned = vertex;
  use->vertex = owned;
  use->next = use->previous = use;
  return use;
}

void NcAppendToRing(SolidEdgeUse*& first, SolidEdgeUse* use) {
  if (first == nullptr) {
    first = use;
    return;
  }
  SolidEdgeUse* last = first->previous;
  use->previous = last;
  use->next = first;
  last->next = use;
  first->previous = use;
}

SolidEdgeUse* NcAppendVertex(SolidFace* face, float x, float y, float z, float nx, float ny,
                             float nz) {
  SolidVertex vertex{};
  const float values[6] = {x, y, z, nx, ny, nz};
  for (int i = 0; i < 3; ++i) {
    vertex.point[i] = values[i];
    vertex.normal[i] = values[3 + i];
  }
  return NcAppendVertexCopy(face, vertex);
}

SolidEdgeUse* NcAppendVertexCopy(SolidFace* face, const SolidVertex& vertex) {
  SolidEdgeUse* use = NcNewEdgeUse(vertex);
  if (use == nullptr) return nullptr;
  use->face = face;
  NcAppendToRing(face->loop, use);
  return use;
}

int CountEdgeUses(SolidFace* face) {
  int count = 0;
  ForEachEdgeUse(face, [&count](SolidEdgeUse*) { ++count; });
  return count;
}

SolidFace* NcFaceChain::Add(float nx, float ny, float nz) {
  SolidFace* face = NcNewFace(nx, ny, nz);
  if (face != nullptr) {
    (last != nullptr ? last->next : first) = face;
    last = face;
  }
  return face;
}

void NcPairEdges(SolidEdgeUse* from, SolidEdgeUse* back) {
  from->next->mate = back;
  back->next->mate = from;
}

namespace {

SolidEdgeUse* NewChainPoint(double x, double y, double ny) {
  SolidEdgeUse* use = NcAllocZeroed<SolidEdgeUse>();
  SolidVertex* vertex = NcAllocZeroed<SolidVertex>();
  if (use == nullptr || vertex == nullptr) {
    if (use != nullptr) NcFree(use);
    if (vertex != nullptr) NcFree(vertex);
    return nullptr;
  }
  vertex->point[0] = static_cast<float>(x);
  vertex->point[1] = static_cast<float>(y);
  vertex->normal[1] = static_cast<float>(ny);
  use->vertex = vertex;
  return use;
}

}  // namespace

SolidEdgeUse* NcPointChain::Add(double x, double y, double ny) {
  SolidEdgeUse* use = NewChainPoint(x, y, ny);
  if (use == nullptr) return nullptr;
  use->previous = last;
  (last != nullptr ? last->next : first) = use;
  last = use;
  return use;
}

SolidEdgeUse* NcPointChain::InsertCopyAfter(SolidEdgeUse* at) {
  const SolidVertex* v = at->vertex;
  SolidEdgeUse* use = NewChainPoint(v->point[0], v->point[1], v->normal[1]);
  if (use == nullptr) return nullptr;
  use->previous = at;
  use->next = at->next;
  if (at->next != nullptr) at->next->previous = use;
  at->next = use;
  if (last == at) last = use;
  return use;
}

pslist* NcNewToolNode(std::uint16_t solidType) {
  pslist* node = NcAllocZeroed<pslist>();
  if (node != nullptr) {
    node->primitiveType = kNcPrimRevolved;
    node->solidType = solidType;
  }
  return node;
}

namespace {

// An edge as the sorted pair of its end points, with the use that runs it
// and whether that use runs it from the lower point to the higher.
struct EdgeKey {
  std::array<float, 6> ends;
  bool upward;
  SolidEdgeUse* from;

  bool operator<(const EdgeKey& other) const { return ends < other.ends; }
};

// Only edges between finite points are paired: a NaN would break the
// ordering of the sort and never compare equal to itself.
bool HasFiniteEnds(const EdgeKey& key) {
  return std::all_of(key.ends.begin(), key.ends.end(), [](float value) { return std::isfinite(value); });
}

bool IsDegenerate(const EdgeKey& key) {
  return key.ends[0] == key.ends[3] && key.ends[1] == key.ends[4] && key.ends[2] == key.ends[5];
}

EdgeKey KeyOf(SolidEdgeUse* use) {
  const float* a = use->vertex->point;
  const float* b = use->next->vertex->point;
  const std::array<float, 3> p{a[0], a[1], a[2]}, q{b[0], b[1], b[2]};
  const bool upward = p < q;
  const std::array<float, 3>& low = upward ? p : q;
  const std::array<float, 3>& high = upward ? q : p;
  return {{low[0], low[1], low[2], high[0], high[1], high[2]}, upward, use};
}

void PairSortedKeys(std::vector<EdgeKey>& keys) {
  std::sort(keys.begin(), keys.end());
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t end = i + 1;
    while (end < keys.size() && keys[end].ends == keys[i].ends) ++end;
    for (std::size_t j = i; j < end; ++j)
      if (keys[j].from->next->mate == nullptr)
        for (std::size_t k = j + 1; k < end; ++k)
          if (keys[k].upward != keys[j].upward && keys[k].from->next->mate == nullptr) {
            NcPairEdges(keys[j].from, keys[k].from);
            break;
          }
    i = end;
  }
}

}  // namespace

bool NcPairMatesByPosition(SolidFace* faces) {
  try {
    std::vector<EdgeKey> keys;
    for (SolidFace* face = faces; face != nullptr; face = face->next)
      ForEachEdgeUse(face, [&keys](SolidEdgeUse* use) {
        const EdgeKey key = KeyOf(use);
        if (HasFiniteEnds(key) && !IsDegenerate(key)) keys.push_back(key);
      });
    PairSortedKeys(keys);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
