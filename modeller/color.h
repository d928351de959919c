// Color: red, green, blue and alpha bytes. On an 8-bit display only the
// first byte counts: it holds the base of the colour's shade ramp in the
// display palette.
#pragma once

#include <cstdint>

struct Color {
  std::uint8_t red = 255;
  std::uint8_t green = 255;
  std::uint8_t blue = 255;
  std::uint8_t alpha = 255;

  // The four bytes as one integer, red lowest.
  std::uint32_t Packed() const {
    return std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16 |
           std::uint32_t(alpha) << 24;
  }
  void SetPacked(std::uint32_t packed) {
    red = packed & 0xFF;
    green = (packed >> 8) & 0xFF;
    blue = (packed >> 16) & 0xFF;
    alpha = packed >> 24;
  }
};

// Ramp bases of the colours a model takes by itself.
inline constexpr std::uint8_t kGrayRampBase = 128;
inline constexpr std::uint8_t kHighlightRampBase = 48;
