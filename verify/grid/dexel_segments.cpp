/*
 * Edits the chains of depth segments in grid cells. Chains run from near to far with falling
 * depths, and a greater depth is nearer. The first segment lives in the cell itself and the others
 * are pool nodes, so inserting or removing at the front moves contents instead of relinking. The
 * linking routines carry that rule, and the two span routines build on them to merge stock or fit
 * fixture material around it. A failed pool allocation comes back as null or false.
 */
#include "verify/grid/dexel_segments.h"

#include "engine/dexblock.h"
#include "engine/node_pools.h"
#include "graphics/color_map.h"

namespace {

// A rebuilt face keeps its tag's flags and loses the rest of the tag.
void SetNearFace(Dexblock* segment, float depth, std::uint16_t code) {
  segment->nearDepth = depth;
  segment->nearCode = code;
  segment->nearTag &= kDexTagFlagMask;
}

void SetFarFace(Dexblock* segment, float depth, std::uint16_t code) {
  segment->farDepth = depth;
  segment->farCode = code;
  segment->farTag &= kDexTagFlagMask;
}

// The predecessor takes over the segment's far face and the segment goes.
void MergeInto(Dexblock* predecessor, Dexblock* segment) {
  predecessor->next = segment->next;
  predecessor->farDepth = segment->farDepth;
  predecessor->farCode = segment->farCode;
  predecessor->farTag = (predecessor->farTag & kDexTagFlagMask) | (segment->farTag & ~kDexTagFlagMask);
  nc_fdex(segment, false);
}

}  // namespace

// A null predecessor means the front of the chain. The returned segment's faces are not set here
// and may still be those of the old first segment, so callers must fill them.
Dexblock* DexLinkAfter(DexCell* cell, Dexblock* predecessor) {
  if (predecessor == nullptr && cell->Empty()) return &cell->Fill();
  Dexblock* node = nc_adex();
  if (node == nullptr) return nullptr;
  if (predecessor != nullptr) {
    node->next = predecessor->next;
    predecessor->next = node;
    return node;
  }
  // The first segment moves behind the new one, which takes the cell.
  Dexblock* first = *cell;
  *node = *first;
  // The copy already carries the old link, so only this link is missing. Pointers to the former
  // first segment now refer to the new one.
  first->next = node;
  return first;
}

// Returns the segment that follows the removed one, or null. The segment to remove must exist: a
// non-empty cell, or a predecessor with a successor.
Dexblock* DexUnlinkAfter(DexCell* cell, Dexblock* predecessor) {
  if (predecessor != nullptr) {
    Dexblock* segment = predecessor->next;
    predecessor->next = segment->next;
    nc_fdex(segment, false);
    return predecessor->next;
  }
  Dexblock* first = *cell;
  Dexblock* second = first->next;
  if (second == nullptr) {
    cell->MarkEmpty();
    return nullptr;
  }
  *first = *second;
  // The second segment's contents now sit in the cell, so its node is the one to free. Pointers to
  // that node become invalid.
  nc_fdex(second, false);
  return first;
}

Dexblock* DexAppendSegment(DexCell* cell, const Dexblock& faces) {
  Dexblock* last = *cell;
  while (last != nullptr && last->next != nullptr) last = last->next;
  Dexblock* segment = DexLinkAfter(cell, last);
  if (segment != nullptr) {
    // Copying the faces also overwrites the link, so it is saved and put back; the link inside
    // faces is ignored.
    const DexLink next = segment->next;
    *segment = faces;
    segment->next = next;
  }
  return segment;
}

void DexFreeCell(DexCell* cell) {
  const Dexblock* first = *cell;
  // Only the rest of the chain goes back to the pool, since the first segment is part of the cell.
  if (first != nullptr && first->next != nullptr) nc_fdex(first->next, true);
  cell->MarkEmpty();
}

// With reuse the predecessor is extended to farDepth and its near face stays, so nearDepth and
// nearCode are ignored.
Dexblock* DexLinkSpan(DexCell* cell, Dexblock* predecessor, float nearDepth, float farDepth,
                      std::uint16_t nearCode, std::uint16_t farCode, bool reuse) {
  Dexblock* target = predecessor;
  if (!reuse) {
    target = DexLinkAfter(cell, predecessor);
    if (target == nullptr) return nullptr;
    target->nearDepth = nearDepth;
    target->nearCode = nearCode;
    target->nearTag = DexBuiltNearTag(nearCode);
    target->farTag = 0;
  }
  SetFarFace(target, farDepth, farCode);
  return target;
}

bool DexAddSpan(DexCell* cell, float nearDepth, float farDepth, int nearShade, int farShade) {
  const float a = nearDepth, b = farDepth;
  const std::uint16_t nearCode = DexCode(nearShade, kDexClassStock);
  const std::uint16_t farCode = DexCode(farShade, kDexClassStock);
  Dexblock* predecessor = nullptr;
  bool open = false;  // the predecessor's far face still moves down to b
  Dexblock* segment = *cell;
  while (segment != nullptr) {
    if (segment->nearDepth < b) {  // wholly behind the span
      if (open) {
        SetFarFace(predecessor, b, farCode);
        return true;
      }
      return DexLinkSpan(cell, predecessor, a, b, nearCode, farCode, false) != nullptr;
    }
    if (segment->nearDepth < a) {  // near face inside the span
      if (segment->farDepth < b) {
        if (open)
          MergeInto(predecessor, segment);
        else
          SetNearFace(segment, a, nearCode);
        return true;
      }
      // The segment lies within the span and the open predecessor will cover it, so it is dropped.
      // Open implies a predecessor, so this is never the segment in the cell.
      if (open) {
        Dexblock* next = segment->next;
        predecessor->next = next;
        nc_fdex(segment, false);
        segment = next;
        continue;
      }
      SetNearFace(segment, a, nearCode);
      open = true;
    } else if (segment->farDepth > a) {  // wholly in front
      open = false;
    } else if (segment->farDepth < b) {  // the span lies inside
      return true;
    } else {
      open = true;
    }
    predecessor = segment;
    segment = segment->next;
  }
  if (open) {
    SetFarFace(predecessor, b, farCode);
    return true;
  }
  return DexLinkSpan(cell, predecessor, a, b, nearCode, farCode, false) != nullptr;
}

bool DexAddClassedSpan(DexCell* cell, float nearDepth, float farDepth, int nearShade,
                       int farShade) {
  const float b = farDepth;
  const std::uint16_t nearCode = DexCode(nearShade, kDexClassFixture);
  const std::uint16_t farCode = DexCode(farShade, kDexClassFixture);
  const ColorMap& map = CurrentColorMap;
  float limit = nearDepth;  // no new material above this depth
  bool open = false;
  Dexblock* predecessor = nullptr;
  Dexblock* segment = *cell;
  while (segment != nullptr && segment->nearDepth >= b) {
    if (DexCodeInClass(segment->nearCode, kDexClassStock)) {
      if (segment->nearDepth <= limit) {
        // Fixture material in front of the stock ends on the stock's face
        // with that face's shade.
        const int shade = (segment->nearCode & map.shadeMask) >> map.shadeShift;
        // The stock begins exactly at limit, so a piece here would have no thickness.
        const bool nothingInFront = !open && segment->nearDepth == limit;
        if (!nothingInFront) {
          const Dexblock* linked = DexLinkSpan(cell, predecessor, limit, segment->nearDepth, nearCode,
                                               DexCode(shade, kDexClassFixture), open);
          if (linked == nullptr) return false;
          segment = linked->next;  // a new first segment moves the old one
        }
        if (segment->farDepth <= b) return true;
        limit = segment->farDepth;
      } else {
        // The stock starts in front of limit. If it reaches b it hides the whole remainder;
        // otherwise the remainder starts at its back face.
        if (segment->farDepth <= b) return true;
        if (segment->farDepth <= limit) limit = segment->farDepth;
      }
      open = false;
      predecessor = segment;
      segment = segment->next;
      continue;
    }
    if (segment->nearDepth <= limit) {
      // Both values are read now because MergeInto frees the segment.
      const float segmentFar = segment->farDepth;
      Dexblock* next = segment->next;
      if (open) {
        MergeInto(predecessor, segment);
      } else {
        SetNearFace(segment, limit, nearCode);
        predecessor = segment;
      }
      if (segmentFar <= b) return true;
      limit = segmentFar;
      open = true;
      segment = next;
      continue;
    }
    if (segment->farDepth <= b) return true;
    // A fixture segment reaching down to limit or past it is extended later instead of getting a
    // neighbour.
    open = segment->farDepth <= limit;
    if (open) limit = segment->farDepth;
    predecessor = segment;
    segment = segment->next;
  }
  // What is left runs from limit to b: it extends the open fixture segment or becomes a new one.
  return DexLinkSpan(cell, predecessor, limit, b, nearCode, farCode, open) != nullptr;
}

// Splits a segment at depth: node keeps the near part and the copy gets the far part with the old
// link. The node's own link is not changed, so the caller has to link the copy. A null node or an
// empty pool gives null in out and changes nothing.
void DexInsertNode(Dexblock* node, float depth, std::uint16_t code, Dexblock** out) {
  Dexblock* copy = node != nullptr ? nc_adex() : nullptr;
  *out = copy;
  if (copy == nullptr) return;
  *copy = *node;
  node->farDepth = depth;
  node->farCode = code;
  copy->nearDepth = depth;
  copy->nearCode = code;
}
