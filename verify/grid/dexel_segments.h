// Adding scan-converted spans of solids to one cell's segment chain. A cell
// is addressed by a pointer to its chain head; depths run larger-is-nearer.
#pragma once

#include <cstdint>

#include "graphics/color_map.h"

class DexLink;
struct Dexblock;

// Material classes of segment faces.
inline constexpr int kDexClassStock = 1;
inline constexpr int kDexClassFixture = 2;

// The code of a shade level in a class, in the current colour map's layout.
inline std::uint16_t DexCode(int shade, int materialClass) {
  const ColorMap& map = CurrentColorMap;
  return static_cast<std::uint16_t>((shade << map.shadeShift) | (materialClass << map.slotShift));
}
// True when a code lies in the given class (range test on the signed code).
bool DexCodeInClass(std::uint16_t code, int materialClass);

// Adds a stock span from nearDepth down to farDepth; touching and
// overlapping segments merge. False when no node was available.
bool DexAddSpan(DexLink* cell, float nearDepth, float farDepth, int nearShade, int farShade);
// Adds fixture material around the stock already in the cell: stock stays
// whole and the new material fills only the depths without stock.
bool DexAddClassedSpan(DexLink* cell, float nearDepth, float farDepth, int nearShade,
                       int farShade);
// With reuse clear, links a new segment [nearDepth, farDepth] after the
// predecessor (or at the head) before the successor; with reuse set, moves
// the predecessor's far face to farDepth. False when no node was available.
bool DexLinkSpan(DexLink* cell, Dexblock* predecessor, Dexblock* successor, float nearDepth,
                 float farDepth, std::uint16_t nearCode, std::uint16_t farCode, bool reuse);
// Splits a segment at a depth: the node keeps the near part up to depth,
// a copy (stored through out, none when no node was available) takes the
// far part from depth; both faces at the split take the code. The caller
// links the node to the copy.
void DexInsertNode(Dexblock* node, float depth, std::uint16_t code, Dexblock** out);
