// The tags of dexel segment faces: flags and the motion that cut the face.
#pragma once

#include <cstdint>

#include "graphics/dexel_cell.h"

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
