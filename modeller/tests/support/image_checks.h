// Helpers of the image and renderer tests: the display bit depth set for one
// test, and the pixels of an image that differ from its background.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "modeller/display_bit_depth.h"
#include "modeller/frame_image.h"

class BitDepthScope {
 public:
  explicit BitDepthScope(std::int16_t bits) : saved_(DisplayBitDepth()) {
    SetDisplayBitDepth(bits);
  }
  ~BitDepthScope() { SetDisplayBitDepth(saved_); }

 private:
  std::int16_t saved_;
};

using PixelSet = std::set<std::pair<int, int>>;

// (x, y) of every pixel that differs from black (8-bit: from index 0).
inline PixelSet LitPixels(const FrameImage& image) {
  const bool indexed = DisplayBitDepth() == 8;
  PixelSet lit;
  Color row[1300];
  for (int y = 0; y < image.GetHeight(); ++y) {
    image.GetRow(static_cast<std::uint16_t>(y), row);
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (row[x].red || (!indexed && (row[x].green || row[x].blue))) lit.insert({x, y});
    }
  }
  return lit;
}
