// FrameImage: the renderer's pixel buffer in the display bit depth (8-bit
// palette indexes or 24-bit blue-green-red), rows padded to 4 bytes and
// stored bottom-up, with the off-screen bitmap that shows a finished frame.
// ZBufferImage adds one 32-bit depth per pixel; smaller is nearer.
//
// Every operation reads the display bit depth when it is called, so an image
// is used in the depth it was sized for. Pixel operations do not check
// coordinates: callers clip to the image first.
#pragma once

#include <cstdint>
#include <vector>

#include "modeller/color.h"
#include "modeller/offscreen_bitmap.h"

class FrameImage {
 public:
  FrameImage(std::uint16_t width, std::uint16_t height, ImageWindow* window);
  virtual ~FrameImage() = default;
  FrameImage(const FrameImage&) = delete;
  FrameImage& operator=(const FrameImage&) = delete;

  // New buffers of the new size; their contents are undefined.
  virtual void Resize(std::uint16_t width, std::uint16_t height);

  std::uint16_t GetWidth() const { return width_; }
  std::uint16_t GetHeight() const { return height_; }
  std::uint16_t GetStride() const { return stride_; }
  std::uint16_t GetPadding() const { return padding_; }
  const std::uint8_t* GetPixels() const { return pixels_.data(); }
  const OffscreenBitmap& GetBitmap() const { return bitmap_; }

  std::uint8_t* PixelAddress(std::uint16_t x, std::uint16_t y);
  void PutPixel(std::uint16_t x, std::uint16_t y, const Color& colour);
  // Rows are width colours.
  void PutRow(std::uint16_t y, const Color* row);
  // 8-bit: only each entry's first byte is written.
  void GetRow(std::uint16_t y, Color* row) const;
  // Writes the row into every row of the image.
  void Clear(const Color* row);
  void Fill(const Color& colour);
  // Hands the pixels to the bitmap and shows it.
  void Present();
  // Shows the bitmap as it is.
  void Blit() const { bitmap_.Blit(); }

  // Lines between two points, not checked against the image (callers clip).
  // 16.16 fixed-point coordinates:
  void DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                const Color& colour);
  void DrawShadedLine(std::int32_t x0, std::int32_t y0, const Color& colour0, std::int32_t x1,
                      std::int32_t y1, const Color& colour1);
  // Whole pixels:
  void DrawLineInt(std::uint16_t x0, std::uint16_t y0, std::uint16_t x1, std::uint16_t y1,
                   const Color& colour);

 protected:
  bool Contains(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

 private:
  void Allocate();

  std::uint16_t width_;
  std::uint16_t height_;
  std::vector<std::uint8_t> pixels_;
  OffscreenBitmap bitmap_;
  std::uint16_t padding_ = 0;
  std::uint16_t stride_ = 0;
};

class ZBufferImage : public FrameImage {
 public:
  ZBufferImage(std::uint16_t width, std::uint16_t height, ImageWindow* window);

  void Resize(std::uint16_t width, std::uint16_t height) override;

  std::uint32_t GetDepth(std::uint16_t x, std::uint16_t y) const {
    return depth_[std::size_t(y) * GetWidth() + x];
  }
  void PutDepthRow(std::uint16_t y, const std::uint32_t* depthRow);
  void PutRowWithDepth(std::uint16_t y, const Color* colourRow, const std::uint32_t* depthRow);
  void GetRowWithDepth(std::uint16_t y, Color* colourRow, std::uint32_t* depthRow) const;
  void ClearDepth(const std::uint32_t* depthRow);
  void FillDepth(std::uint32_t value);
  // Stores colour and depth without comparing with the stored depth.
  void PlotWithDepth(std::uint16_t x, std::uint16_t y, std::uint32_t depth, const Color& colour);

  // 16.16 lines that write their depth as they go.
  void DrawDepthLine(std::int32_t x0, std::int32_t y0, std::int32_t z0, std::int32_t x1,
                     std::int32_t y1, std::int32_t z1, const Color& colour);
  void DrawShadedDepthLine(std::int32_t x0, std::int32_t y0, std::int32_t z0,
                           const Color& colour0, std::int32_t x1, std::int32_t y1,
                           std::int32_t z1, const Color& colour1);

 private:
  std::vector<std::uint32_t> depth_;
};
