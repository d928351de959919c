// Color: red, green, blue and alpha bytes. On an 8-bit display only the
// first byte counts: it holds the base of the colour's shade ramp in the
// display palette, to which the renderer adds a shade 0..14.
#pragma once

#include <cstdint>

// The one numbering of the named colours: the graphics colour globals, the
// palette ramps and the names of model files.
enum ColorIndex : int {
  kToolColor = 0,
  kStockColor = 1,
  kFixtureColor = 2,
  kHighlightColor = 3,
  kYellow = 4,
  kBlue = 5,
  kGreen = 6,
  kCyan = 7,
  kMagenta = 8,
  kBrown = 9,
  kPurple = 10,
  kOlive = 11,
  kGray = 12,
  kHolderColor = 13,
  // The last colour has no name and no ramp.
  kColorCount = 15,
  kNamedColorCount = 14,
};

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

  // A copy of the graphics colour of index 0..14; any other index gives Gray.
  void SetNamed(int index);
  // Only the first byte: the ramp base of index 0..13; any other gives Gray's.
  void SetPaletteRamp(int index);
  // The index whose ramp base the first byte holds; Gray for any other value.
  int GetColorIndex() const;
};

// Ramp bases of the colours a model takes by itself.
inline constexpr std::uint8_t kGrayRampBase = 128;
inline constexpr std::uint8_t kHighlightRampBase = 48;
