// OffscreenBitmap: the finished pixels of a frame, with the bitmap
// description that tells the platform how to show them, and the window it
// shows them in. 8-bit pixels are indexes 0..233 into the display palette.
#pragma once

#include <cstdint>
#include <vector>

struct BitmapDescription {
  std::uint32_t size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;  // positive: rows bottom-up
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  std::int32_t xPixelsPerMetre = 0;
  std::int32_t yPixelsPerMetre = 0;
  std::uint32_t colorsUsed = 0;
  std::uint32_t colorsImportant = 0;
  // In 8-bit mode the palette indexes 0..233, in order.
  std::vector<std::uint16_t> paletteIndexes;

  // Bytes of the header and its index table.
  std::size_t ByteSize() const { return 40 + 2 * paletteIndexes.size(); }
};

// Where a frame is shown: the machine view or the movie view.
class ImageWindow {
 public:
  virtual ~ImageWindow() = default;
  // Copies the bottom-up pixels to the client area at (0, 0).
  virtual void ShowImage(const BitmapDescription& description,
                         const std::vector<std::uint8_t>& pixels) = 0;
};

class OffscreenBitmap {
 public:
  // The description follows the display bit depth at construction.
  OffscreenBitmap(int width, int height, ImageWindow* window);

  // Nothing when the size is unchanged or a side is below 1; otherwise a
  // new, cleared bitmap of the new size.
  void Resize(int width, int height);
  // Takes a copy of a pixel buffer in the description's format; a shorter
  // buffer fills only the rows it holds.
  void SetPixels(const std::uint8_t* pixels, std::size_t size);
  // Shows the bitmap in the window.
  void Blit() const;

  const BitmapDescription& GetDescription() const { return description_; }
  const std::vector<std::uint8_t>& GetBits() const { return bits_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 private:
  void Describe();

  ImageWindow* window_;
  int width_;
  int height_;
  BitmapDescription description_;
  std::vector<std::uint8_t> bits_;
};
