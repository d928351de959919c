// Off-screen images of the graphics layer: 8-bit colour indexes into the
// current colour map, or 24-bit blue-green-red pixels; rows padded to a
// multiple of 4 bytes and stored bottom row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes per row of a width at a bit depth, padded to a multiple of 4.
std::size_t RowStride(int width, int bitsPerPixel);

class NcImage {
 public:
  // Width and height of at least 1; 8 or 24 bits per pixel.
  NcImage(int width, int height, int bitsPerPixel);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  std::size_t Stride() const { return stride_; }
  std::size_t ImageSize() const { return pixels_.size(); }

  std::uint8_t* Bits() { return pixels_.data(); }
  const std::uint8_t* Bits() const { return pixels_.data(); }
  // Row 0 is the bottom row.
  std::uint8_t* Row(int row) { return pixels_.data() + row * stride_; }
  const std::uint8_t* Row(int row) const { return pixels_.data() + row * stride_; }

  bool Contains(int x, int row) const { return x >= 0 && x < width_ && row >= 0 && row < height_; }

 private:
  int width_;
  int height_;
  int bitsPerPixel_;
  std::size_t stride_;
  std::vector<std::uint8_t> pixels_;
};

// How the line and point calls combine the pen with the image.
enum class NcRasterOp { CopyPen, XorPen };

// The drawing target of a view: the image selected into it and its
// raster operation.
struct NcMemoryContext {
  NcImage* bitmap = nullptr;
  NcRasterOp rasterOp = NcRasterOp::CopyPen;
};

NcMemoryContext* CreateMemoryContext();
void DeleteMemoryContext(NcMemoryContext* context);
// Selects an image into the context; returns the one it replaced.
NcImage* SelectBitmap(NcMemoryContext* context, NcImage* bitmap);
// Sets the raster operation; returns the previous one.
NcRasterOp SetRasterOp(NcMemoryContext* context, NcRasterOp op);
