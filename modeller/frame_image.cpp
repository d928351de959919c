/*
 * Stores colours as bytes in the layout that the display depth asks for and hands the finished
 * buffer to the bitmap. Allocate fixes the row stride, and the pixel and row methods address the
 * buffer through it. Drawing reaches the screen only at Present, which copies the pixels over
 * before it blits. ZBufferImage keeps its depths in a second buffer without row padding, so the
 * two need different offsets for the same pixel.
 */
#include "modeller/frame_image.h"

#include <algorithm>

#include "modeller/display_bit_depth.h"

namespace {
bool Indexed() { return DisplayBitDepth() == 8; }
}  // namespace

FrameImage::FrameImage(std::uint16_t width, std::uint16_t height, ImageWindow* window)
    : width_(width), height_(height), bitmap_(width, height, window) {
  Allocate();
}

void FrameImage::Allocate() {
  const unsigned rowBytes = Indexed() ? width_ : 3u * width_;
  // A width of 5 takes 15 bytes in 24-bit colour, so padding is 1 and the stride 16; in 8-bit it
  // takes 5 bytes, padding 3 and stride 8. A multiple of 4 gets no padding.
  padding_ = rowBytes % 4 ? static_cast<std::uint16_t>(4 - rowBytes % 4) : 0;
  stride_ = static_cast<std::uint16_t>(rowBytes + padding_);
  pixels_.assign(std::size_t(stride_) * height_, 0);
}

void FrameImage::Resize(std::uint16_t width, std::uint16_t height) {
  width_ = width;
  height_ = height;
  bitmap_.Resize(width, height);
  // Allocate reads width_ and height_, so it runs after both are set.
  Allocate();
}

std::uint8_t* FrameImage::PixelAddress(std::uint16_t x, std::uint16_t y) {
  // The cast comes before the product, because two 16-bit values multiply as int and could
  // overflow it. In 24-bit with stride 16, x = 2 and y = 3 give byte 3 * 16 + 6 = 54.
  return pixels_.data() + std::size_t(y) * stride_ + (Indexed() ? x : 3u * x);
}

void FrameImage::PutPixel(std::uint16_t x, std::uint16_t y, const Color& colour) {
  std::uint8_t* pixel = PixelAddress(x, y);
  if (Indexed()) {
    // In 8-bit the red channel carries the palette index; green and blue are ignored.
    pixel[0] = colour.red;
  } else {
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
  }
}

void FrameImage::PutRow(std::uint16_t y, const Color* row) {
  std::uint8_t* pixel = pixels_.data() + std::size_t(y) * stride_;
  if (Indexed()) {
    for (std::uint16_t x = 0; x < width_; ++x) pixel[x] = row[x].red;
    return;
  }
  for (std::uint16_t x = 0; x < width_; ++x, pixel += 3) {
    // Padding bytes at the end of the row are left alone; the next row is found from the stride,
    // not from where this pointer stops.
    pixel[0] = row[x].blue;
    pixel[1] = row[x].green;
    pixel[2] = row[x].red;
  }
}

void FrameImage::GetRow(std::uint16_t y, Color* row) const {
  const std::uint8_t* pixel = pixels_.data() + std::size_t(y) * stride_;
  if (Indexed()) {
    for (std::uint16_t x = 0; x < width_; ++x) row[x].red = pixel[x];
    return;
  }
  for (std::uint16_t x = 0; x < width_; ++x, pixel += 3) {
    // No alpha is stored, so the colour comes back opaque.
    row[x] = Color{pixel[2], pixel[1], pixel[0], 255};
  }
}

void FrameImage::Clear(const Color* row) {
  for (std::uint16_t y = 0; y < height_; ++y) PutRow(y, row);
}

void FrameImage::Fill(const Color& colour) {
  const std::vector<Color> row(width_, colour);
  Clear(row.data());
}

void FrameImage::Present() {
  bitmap_.SetPixels(pixels_.data(), pixels_.size());
  bitmap_.Blit();
}

// Depths start at 0, the nearest value, so the buffer needs a far value from FillDepth or
// ClearDepth before depths are compared.
ZBufferImage::ZBufferImage(std::uint16_t width, std::uint16_t height, ImageWindow* window)
    : FrameImage(width, height, window), depth_(std::size_t(width) * height) {}

void ZBufferImage::Resize(std::uint16_t width, std::uint16_t height) {
  depth_.assign(std::size_t(width) * height, 0);
  FrameImage::Resize(width, height);
}

void ZBufferImage::PutDepthRow(std::uint16_t y, const std::uint32_t* depthRow) {
  // Depth rows are exactly one width long, so the offset uses the width and not the stride.
  std::copy(depthRow, depthRow + GetWidth(), depth_.begin() + std::size_t(y) * GetWidth());
}

void ZBufferImage::PutRowWithDepth(std::uint16_t y, const Color* colourRow,
                                   const std::uint32_t* depthRow) {
  PutDepthRow(y, depthRow);
  PutRow(y, colourRow);
}

void ZBufferImage::GetRowWithDepth(std::uint16_t y, Color* colourRow,
                                   std::uint32_t* depthRow) const {
  const auto row = depth_.begin() + std::size_t(y) * GetWidth();
  std::copy(row, row + GetWidth(), depthRow);
  GetRow(y, colourRow);
}

void ZBufferImage::ClearDepth(const std::uint32_t* depthRow) {
  for (std::uint16_t y = 0; y < GetHeight(); ++y) PutDepthRow(y, depthRow);
}

void ZBufferImage::FillDepth(std::uint32_t value) { std::fill(depth_.begin(), depth_.end(), value); }

void ZBufferImage::PlotWithDepth(std::uint16_t x, std::uint16_t y, std::uint32_t depth,
                                 const Color& colour) {
  PutPixel(x, y, colour);
  depth_[std::size_t(y) * GetWidth() + x] = depth;
}
