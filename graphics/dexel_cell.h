// A dexel segment and a grid cell. A cell holds its chain's first segment
// itself, so that a cell with one segment (most are) takes no pool node and
// reading it takes no second load; the rest of the chain lies in the pool.
#pragma once

#include <cstdint>
#include <limits>

#include "graphics/dexel_link.h"

// One solid segment of a dexel cell: a z interval along the view direction
// with the class/shade code and motion tag of each face. A cell's chain runs
// front to back (larger z is nearer) without overlaps.
struct Dexblock {
  DexLink next;  // the next segment, farther from the viewer
  std::uint16_t nearCode;
  std::uint16_t farCode;
  float nearDepth;
  float farDepth;  // at most nearDepth
  std::uint32_t nearTag;
  std::uint32_t farTag;
};
static_assert(sizeof(Dexblock) == kDexNodeBytes);

// A cell reads as a pointer to its first segment, none when it is empty.
// An empty cell's far depth lies above its near depth, as no segment's does.
class DexCell {
 public:
  DexCell() { MarkEmpty(); }

  bool Empty() const { return first_.farDepth > first_.nearDepth; }
  Dexblock* First() const { return Empty() ? nullptr : const_cast<Dexblock*>(&first_); }
  operator Dexblock*() const { return First(); }
  Dexblock* operator->() const { return First(); }
  // The first segment's near depth; an empty cell's lies below every depth.
  float FrontDepth() const { return first_.nearDepth; }

  // The first segment's record, to fill when the cell takes its first
  // segment; its next link is none.
  Dexblock& Fill() {
    first_.next = nullptr;
    return first_;
  }
  // Forgets the segments; the caller returns the chain behind the first to
  // the pool.
  void MarkEmpty() {
    first_ = Dexblock{};
    first_.nearDepth = -std::numeric_limits<float>::infinity();
    first_.farDepth = std::numeric_limits<float>::infinity();
  }

 private:
  Dexblock first_;
};
static_assert(sizeof(DexCell) == sizeof(Dexblock));
