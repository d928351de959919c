/*
 * Checks images whose pixels are stored at 8 or 24 bits, with and without a depth value per pixel,
 * and the bitmap that describes them to a window. The depth in force comes from a BitDepthScope,
 * which has to be created before the image that uses it. Pixels are looked at as raw bytes, since
 * row padding and channel order are what a window receives.
 */
#include "modeller/frame_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/image_checks.h"

namespace {

TEST(FrameImageTest, RowsArePaddedToFourBytes) {
  const struct {
    std::int16_t bits;
    std::uint16_t width;
    int padding, stride;
  } cases[] = {{24, 1, 1, 4}, {24, 4, 0, 12}, {24, 10, 2, 32}, {8, 4, 0, 4}, {8, 5, 3, 8}};
  for (const auto& c : cases) {
    // Rows are filled up to a multiple of four bytes: 10 pixels of 3 bytes make 30, so 2 are added
    // for a stride of 32.
    BitDepthScope depth(c.bits);
    FrameImage image(c.width, 3, nullptr);
    EXPECT_EQ(image.GetPadding(), c.padding) << c.bits << " " << c.width;
    EXPECT_EQ(image.GetStride(), c.stride) << c.bits << " " << c.width;
    EXPECT_EQ(image.GetBitmap().GetDescription().sizeImage, c.stride * 3u);
  }
}

TEST(FrameImageTest, PixelBytesAndRowRoundTripInBothDepths) {
  for (std::int16_t bits : {8, 24}) {
    BitDepthScope depth(bits);
    FrameImage image(3, 2, nullptr);
    image.Fill(Color{10, 20, 30, 40});
    image.PutPixel(2, 1, Color{200, 100, 50, 7});
    const std::uint8_t* pixel = image.PixelAddress(2, 1);
    if (bits == 8) {
      // With 8 bits the red channel is stored alone, as the palette index. Rows of 3 bytes still
      // start 4 apart.
      EXPECT_EQ(pixel[0], 200);
      EXPECT_EQ(image.PixelAddress(0, 1) - image.PixelAddress(0, 0), 4);
    } else {
      // With 24 bits the bytes lie in the order blue, green, red.
      EXPECT_EQ(pixel[0], 50);
      EXPECT_EQ(pixel[1], 100);
      EXPECT_EQ(pixel[2], 200);
    }
    // The whole buffer is compared, so writing a row back must not disturb the padding or the
    // other row.
    const std::vector<std::uint8_t> before(image.GetPixels(),
                                           image.GetPixels() + image.GetStride() * 2);
    Color row[3];
    image.GetRow(1, row);
    image.PutRow(1, row);
    EXPECT_EQ(std::vector<std::uint8_t>(image.GetPixels(), image.GetPixels() + before.size()),
              before);
  }
}

TEST(FrameImageTest, DepthIsWrittenWithoutComparison) {
  BitDepthScope depth(8);
  ZBufferImage image(4, 2, nullptr);
  image.FillDepth(5);
  // 900 replaces 5 although no depth test is asked for: the caller decides what is visible.
  image.PlotWithDepth(1, 1, 900, Color{77});
  EXPECT_EQ(image.GetDepth(1, 1), 900u);
  EXPECT_EQ(*image.PixelAddress(1, 1), 77);
  Color colours[4];
  std::uint32_t depths[4];
  image.GetRowWithDepth(1, colours, depths);
  EXPECT_EQ(depths[0], 5u);
  EXPECT_EQ(depths[1], 900u);
  depths[3] = 1;
  // Row 1 is written to row 0 with one depth changed, so index 77 and depth 1 must both turn up
  // there.
  image.PutRowWithDepth(0, colours, depths);
  EXPECT_EQ(image.GetDepth(3, 0), 1u);
  EXPECT_EQ(*image.PixelAddress(1, 0), 77);

  image.Resize(6, 3);
  EXPECT_EQ(image.GetWidth(), 6);
  EXPECT_EQ(image.GetBitmap().GetWidth(), 6);
  // Pixel (5, 2) lies outside the old 4 x 2 size, so the depth values must have grown along with
  // the pixels.
  image.FillDepth(2147483647u);
  EXPECT_EQ(image.GetDepth(5, 2), 2147483647u);
}

class RecordingWindow : public ImageWindow {
 public:
  void ShowImage(const BitmapDescription& description,
                 const std::vector<std::uint8_t>& pixels) override {
    // Keeps a copy of what was presented, so that a test can inspect it afterwards.
    shown = pixels;
    bitCount = description.bitCount;
  }
  std::vector<std::uint8_t> shown;
  int bitCount = 0;
};

TEST(OffscreenBitmapTest, DescribesTheFrameAndShowsItsPixels) {
  {
    BitDepthScope depth(8);
    OffscreenBitmap bitmap(10, 10, nullptr);
    // The 508 bytes are a 40-byte header and 234 two-byte palette indexes, 0 to 233. At 24 bits
    // there are no indexes and the header is all that remains.
    EXPECT_EQ(bitmap.GetDescription().ByteSize(), 508u);
    EXPECT_EQ(bitmap.GetDescription().paletteIndexes.back(), 233);
  }
  BitDepthScope depth(24);
  OffscreenBitmap bitmap(10, 10, nullptr);
  EXPECT_EQ(bitmap.GetDescription().ByteSize(), 40u);
  EXPECT_EQ(bitmap.GetDescription().sizeImage, 320u);
  // A size with a zero in it is ignored and the old width stays.
  bitmap.Resize(0, 5);
  EXPECT_EQ(bitmap.GetWidth(), 10);

  RecordingWindow window;
  FrameImage image(2, 2, &window);
  image.Fill(Color{1, 2, 3, 255});
  image.Present();
  EXPECT_EQ(window.bitCount, 24);
  // Two pixels take 6 bytes, padded to 8, and two rows make 16.
  ASSERT_EQ(window.shown.size(), 16u);
  EXPECT_EQ(window.shown[0], 3);
  EXPECT_EQ(window.shown[2], 1);
}

}  // namespace
