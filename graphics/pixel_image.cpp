/*
 * Allocates zero-filled pixel buffers and the memory contexts that point at them. A context does
 * not own its bitmap, so deleting it leaves the image alive.
 */
#include "graphics/pixel_image.h"

#include <algorithm>

std::size_t RowStride(int width, int bitsPerPixel) {
  // Rounds up to whole 32-bit words: 101 pixels of 8 bits are 808 bits, 26 words, 104 bytes.
  return ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

// Any depth but 24 becomes 8. Stride and buffer use the corrected members, which are declared
// before them.
NcImage::NcImage(int width, int height, int bitsPerPixel)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      bitsPerPixel_(bitsPerPixel == 24 ? 24 : 8),
      stride_(RowStride(width_, bitsPerPixel_)),
      pixels_(stride_ * height_, 0) {}

NcMemoryContext* CreateMemoryContext() { return new NcMemoryContext; }

void DeleteMemoryContext(NcMemoryContext* context) { delete context; }

NcImage* SelectBitmap(NcMemoryContext* context, NcImage* bitmap) {
  if (context == nullptr) return nullptr;
  NcImage* previous = context->bitmap;
  context->bitmap = bitmap;
  return previous;
}

NcRasterOp SetRasterOp(NcMemoryContext* context, NcRasterOp op) {
  if (context == nullptr) return NcRasterOp::CopyPen;
  NcRasterOp previous = context->rasterOp;
  context->rasterOp = op;
  return previous;
}
