// One solid segment of a dexel cell: a z interval along the view direction
// with the class/shade code and motion tag of each face. A cell's chain runs
// front to back (larger z is nearer) without overlaps.
#pragma once

#include <cstdint>

#include "graphics/dexel_link.h"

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

// Tag layout: bits 0-7 flags, bits 8-31 the motion number that cut the face.
inline constexpr std::uint32_t kDexTagFlagMask = 0xFFu;
inline constexpr int kDexTagMotionShift = 8;
// Flags of a near face as the grid builder makes it.
inline constexpr std::uint32_t kDexTagBuilt = 3;
// The segment's material is fixture material (class 2 when built). Kept in
// the near tag so that cutting the near face does not lose it.
inline constexpr std::uint32_t kDexTagFixture = 0x04;
// Marks a segment joined to the part while chips are being removed; no
// segment carries it outside that command.
inline constexpr std::uint32_t kDexTagKept = 0x08;

constexpr std::uint32_t DexTagMotion(std::uint32_t tag) { return tag >> kDexTagMotionShift; }
constexpr std::uint32_t DexTagWithMotion(std::uint32_t tag, std::uint32_t motion) {
  return (tag & kDexTagFlagMask) | (motion << kDexTagMotionShift);
}
constexpr bool DexIsFixture(const Dexblock& segment) {
  return (segment.nearTag & kDexTagFixture) != 0;
}
