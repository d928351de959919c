// Adding scan-converted spans of solids to one cell's segment chain, and
// linking and unlinking the segments of a chain whose first segment lies in
// the cell itself. Depths run larger-is-nearer.
#pragma once

#include <cstdint>

#include "engine/dexblock.h"
#include "graphics/color_map.h"
#include "graphics/dexel_cell.h"

// Material classes of segment faces; the cutting tool's image takes class
// 0 and the faces of a cut in error class 3.
inline constexpr int kDexClassTool = 0;
inline constexpr int kDexClassStock = 1;
inline constexpr int kDexClassFixture = 2;
inline constexpr int kDexClassErrorCut = 3;

// The code of a shade level in a class, in a colour map's layout.
inline std::uint16_t DexCode(const ColorMap& map, int shade, int materialClass) {
  return static_cast<std::uint16_t>((shade << map.shadeShift) | (materialClass << map.slotShift));
}
// The same in the current colour map's layout.
inline std::uint16_t DexCode(int shade, int materialClass) { return DexCode(CurrentColorMap, shade, materialClass); }
// True when a code lies in the given class (range test on the signed code).
inline bool DexCodeInClass(std::uint16_t code, int materialClass) {
  const int value = static_cast<std::int16_t>(code);
  const int shift = CurrentColorMap.slotShift;
  return value >= (materialClass << shift) && value < ((materialClass + 1) << shift);
}

// The near face's tag of a segment the grid build makes: fixture material
// is known by its code.
inline std::uint32_t DexBuiltNearTag(std::uint16_t nearCode) {
  return kDexTagBuilt | (DexCodeInClass(nearCode, kDexClassFixture) ? kDexTagFixture : 0);
}

// The one segment an empty cell takes for a span from nearDepth down to
// farDepth, as adding the span would make it; small enough to go inline in
// a scan's column loop, where most cells are empty.
inline Dexblock DexSpanSegment(float nearDepth, float farDepth, std::uint16_t nearCode, std::uint16_t farCode) {
  Dexblock segment;
  segment.next = nullptr;
  segment.nearCode = nearCode;
  segment.farCode = farCode;
  segment.nearDepth = nearDepth;
  segment.farDepth = farDepth;
  segment.nearTag = DexBuiltNearTag(nearCode);
  segment.farTag = 0;
  return segment;
}

// Adds a stock span from nearDepth down to farDepth; touching and
// overlapping segments merge. False when no node was available.
bool DexAddSpan(DexCell* cell, float nearDepth, float farDepth, int nearShade, int farShade);
// Adds fixture material around the stock already in the cell: stock stays
// whole and the new material fills only the depths without stock.
bool DexAddClassedSpan(DexCell* cell, float nearDepth, float farDepth, int nearShade,
                       int farShade);
// A new segment after the predecessor (none: at the front), before the
// segment that followed it, which is now the new one's next; its faces are
// the caller's to fill. None when no node was available.
Dexblock* DexLinkAfter(DexCell* cell, Dexblock* predecessor);
// Unlinks and frees the segment after the predecessor (none: the first)
// and returns the segment now in its place, none at the chain's end.
Dexblock* DexUnlinkAfter(DexCell* cell, Dexblock* predecessor);
// Links a segment with the faces of `faces` at the end of the chain and
// returns it; none when no node was available.
Dexblock* DexAppendSegment(DexCell* cell, const Dexblock& faces);
// Returns the cell's segments to the pool and leaves it empty.
void DexFreeCell(DexCell* cell);
// Unlinks and frees, front to back, the segments for which remove holds;
// it sees each segment once.
template <class Remove>
void DexRemoveIf(DexCell* cell, Remove remove) {
  Dexblock* predecessor = nullptr;
  for (Dexblock* segment = *cell; segment != nullptr;) {
    if (remove(*segment)) {
      segment = DexUnlinkAfter(cell, predecessor);
    } else {
      predecessor = segment;
      segment = segment->next;
    }
  }
}
// With reuse clear, links a new segment [nearDepth, farDepth] after the
// predecessor (or at the front) and returns it; with reuse set, moves the
// predecessor's far face to farDepth and returns the predecessor. None when
// no node was available.
Dexblock* DexLinkSpan(DexCell* cell, Dexblock* predecessor, float nearDepth, float farDepth,
                      std::uint16_t nearCode, std::uint16_t farCode, bool reuse);
// Splits a segment at a depth: the node keeps the near part up to depth,
// a copy (stored through out, none when no node was available) takes the
// far part from depth; both faces at the split take the code. The caller
// links the node to the copy.
void DexInsertNode(Dexblock* node, float depth, std::uint16_t code, Dexblock** out);
