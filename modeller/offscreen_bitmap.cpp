/*
 * Keeps a frame's pixel buffer in step with its bitmap description. The constructor fixes the bit
 * depth, Describe derives the sizes from it, SetPixels fills the buffer and Blit hands both to the
 * window, or does nothing without one.
 */
#include "modeller/offscreen_bitmap.h"

#include <algorithm>

#include "modeller/display_bit_depth.h"

namespace {
constexpr std::uint16_t kPaletteEntries = 234;
}

OffscreenBitmap::OffscreenBitmap(int width, int height, ImageWindow* window)
    : window_(window), width_(std::max(width, 0)), height_(std::max(height, 0)) {
  const bool indexed = DisplayBitDepth() == 8;
  description_.bitCount = indexed ? 8 : 24;
  description_.colorsUsed = indexed ? kPaletteEntries : 0;
  if (indexed) {
    description_.paletteIndexes.resize(kPaletteEntries);
    for (std::uint16_t i = 0; i < kPaletteEntries; ++i) description_.paletteIndexes[i] = i;
  }
  Describe();
}

void OffscreenBitmap::Describe() {
  description_.width = width_;
  description_.height = height_;
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, giving 4 words or 16
  // bytes.
  const std::uint32_t stride = ((description_.bitCount * width_ + 31) / 32) * 4;
  description_.sizeImage = stride * static_cast<std::uint32_t>(height_);
  bits_.assign(description_.sizeImage, 0);
}

void OffscreenBitmap::Resize(int width, int height) {
  if ((width == width_ && height == height_) || width < 1 || height < 1) return;
  width_ = width;
  height_ = height;
  Describe();
}

void OffscreenBitmap::SetPixels(const std::uint8_t* pixels, std::size_t size) {
  // Excess input is dropped; after a short one the remaining bytes keep their former contents.
  if (pixels) std::copy(pixels, pixels + std::min(size, bits_.size()), bits_.begin());
}

void OffscreenBitmap::Blit() const {
  if (window_) window_->ShowImage(description_, bits_);
}
