/*
 * Draws lines into small images and reads back the pixels, colours and depths they left, then
 * checks clipping and depth shading of screen segments. The drawing tests set a bit depth before
 * they make an image, and the 8-bit ones also clear it and compare the lit pixels as a set.
 * Precise lines take 16.16 fixed-point coordinates in which whole numbers are pixel centres. A
 * segment is clipped before its depth colour is applied, because clipping resets the colour of an
 * end it moves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "modeller/frame_image.h"
#include "modeller/screen_segment.h"
#include "support/image_checks.h"

namespace {

constexpr std::int32_t kOne = 65536;

// Draws one line of colour 9 on a cleared image, through the fixed-point or the whole-pixel
// routine, so that both are held to the same expectations.
PixelSet Drawn(bool precise, int x0, int y0, int x1, int y1) {
  BitDepthScope depth(8);
  FrameImage image(20, 20, nullptr);
  image.Fill(Color{0});
  if (precise) {
    image.DrawLine(x0 * kOne, y0 * kOne, x1 * kOne, y1 * kOne, Color{9});
  } else {
    image.DrawLineInt(x0, y0, x1, y1, Color{9});
  }
  return LitPixels(image);
}

TEST(LineRasterTest, KnownLineInBothPrecisions) {
  // The ideal y is 0.4x, that is 0, 0.4, 0.8, 1.2, 1.6 and 2, and each pixel takes the nearest
  // row.
  const PixelSet expected = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
  EXPECT_EQ(Drawn(true, 0, 0, 5, 2), expected);
  EXPECT_EQ(Drawn(false, 0, 0, 5, 2), expected);
}

// Lines between pixel centres in every octant: both ends stored, one pixel
// per step of the major axis, none further than half a pixel from the line.
TEST(LineRasterTest, EveryOctantFollowsTheLine) {
  const struct {
    int x0, y0, x1, y1;
  } lines[] = {{2, 3, 12, 7},  {2, 3, 5, 14}, {12, 7, 2, 3},  {5, 14, 2, 3},  {2, 10, 12, 4},
               {3, 14, 6, 2},  {12, 4, 2, 10}, {6, 2, 3, 14}, {1, 1, 8, 8},   {8, 8, 1, 1},
               {9, 5, 1, 5},   {1, 5, 9, 5},  {4, 1, 4, 9},   {4, 9, 4, 1},   {4, 4, 4, 4}};
  for (bool precise : {true, false}) {
    for (const auto& l : lines) {
      const PixelSet pixels = Drawn(precise, l.x0, l.y0, l.x1, l.y1);
      SCOPED_TRACE(testing::Message() << precise << ": " << l.x0 << "," << l.y0 << " to "
                                      << l.x1 << "," << l.y1);
      EXPECT_TRUE(pixels.count({l.x0, l.y0}));
      EXPECT_TRUE(pixels.count({l.x1, l.y1}));
      const int dx = l.x1 - l.x0, dy = l.y1 - l.y0;
      const bool xMajor = std::abs(dx) >= std::abs(dy);
      EXPECT_EQ(static_cast<int>(pixels.size()), (xMajor ? std::abs(dx) : std::abs(dy)) + 1);
      for (const auto& [x, y] : pixels) {
        // A single-point line has dx and dy both 0 and counts as x-major, so only this branch
        // needs a guard against division by zero; y-major implies that dy is not 0.
        const double off = xMajor ? y - (l.y0 + (dx ? dy * double(x - l.x0) / dx : 0.0))
                                  : x - (l.x0 + dx * double(y - l.y0) / dy);
        EXPECT_LE(std::abs(off), 0.5) << x << "," << y;
      }
    }
  }
}

TEST(LineRasterTest, SubpixelEndsRoundToTheCentresTheyPass) {
  BitDepthScope depth(8);
  FrameImage image(30, 4, nullptr);
  image.Fill(Color{0});
  // A fractional start rounds up and a fractional end rounds down, so neither 10 nor 21 is lit.
  image.DrawLine(static_cast<std::int32_t>(10.6 * kOne), 2 * kOne,
                 static_cast<std::int32_t>(20.9 * kOne), 2 * kOne, Color{1});
  PixelSet expected;
  for (int x = 11; x <= 20; ++x) expected.insert({x, 2});
  EXPECT_EQ(LitPixels(image), expected);
}

TEST(LineRasterTest, ShadedAndDepthLinesInterpolate) {
  BitDepthScope depth(24);
  ZBufferImage image(12, 2, nullptr);
  image.DrawShadedLine(0, 0, Color{0, 100, 255, 255}, 10 * kOne, 0, Color{255, 100, 0, 255});
  Color row[12];
  image.GetRow(0, row);
  EXPECT_EQ(row[0].red, 0);
  EXPECT_EQ(row[0].blue, 255);
  // Halfway gives 127.5, stored as 127; the far end is allowed to fall one short of 255.
  EXPECT_EQ(row[5].red, 127);
  EXPECT_GE(row[10].red, 254);
  for (int x = 0; x <= 10; ++x) EXPECT_EQ(row[x].green, 100);

  image.FillDepth(7);
  image.DrawDepthLine(0, kOne, 0, 10 * kOne, kOne, 1000, Color{1, 2, 3, 255});
  // Depth rises by 100 a pixel. Both 0 and 1000 replace the stored 7, so this call writes depth
  // without comparing, and pixel 11 past the end keeps its 7.
  EXPECT_EQ(image.GetDepth(0, 1), 0u);
  EXPECT_EQ(image.GetDepth(5, 1), 500u);
  EXPECT_EQ(image.GetDepth(10, 1), 1000u);
  EXPECT_EQ(image.GetDepth(11, 1), 7u);
}

TEST(ScreenSegmentTest, ClipsAgainstTheBox) {
  const ViewportBox box(0, 0, 0, 20, 20, 100);
  ScreenSegment outside;
  outside.Set(Vector3(-5, 1, 0), Vector3(-1, 30, 0));
  EXPECT_EQ(outside.Clip(box), 1);
  EXPECT_EQ(outside.visible, 0);

  ScreenSegment across;
  across.Set(Vector3(-10, 5, 0), Vector3(30, 5, 50));
  EXPECT_EQ(across.Clip(box), 0);
  EXPECT_EQ(across.p0.x, 0);
  // The side x = 0 is a quarter of the way along, where z is 12.5, stored as 12.
  EXPECT_EQ(across.p0.z, 12);
  EXPECT_EQ(across.p1.x, 20);

  ScreenSegment twice;
  twice.Set(Vector3(-10, -10, 0), Vector3(10, 30, 0));
  EXPECT_EQ(twice.Clip(box), 0);
  // The first end is outside two sides: at y = 0 the line is still at x = -5, so the end must move
  // on to (0, 10).
  EXPECT_EQ(twice.p0.x, 0);
  EXPECT_EQ(twice.p0.y, 10);
  EXPECT_EQ(twice.p1.x, 5);
  EXPECT_EQ(twice.p1.y, 20);

  ShadedSegment shaded;
  shaded.Set(Vector3(-10, 5, 0), Vector3(10, 5, 0));
  shaded.p0.colour = shaded.p1.colour = Color{1, 2, 3, 4};
  EXPECT_EQ(shaded.Clip(box), 0);
  EXPECT_EQ(shaded.p0.colour.Packed(), Color{}.Packed());
  EXPECT_EQ(shaded.p1.colour.blue, 3);
}

TEST(ScreenSegmentTest, DepthCueDarkensWithDepth) {
  ShadedSegment segment;
  segment.Set(Vector3(0, 0, 0), Vector3(5, 0, 192));
  segment.Clip(ViewportBox(0, 0, 0, 10, 10, 192));
  segment.DepthCue(Color{200, 100, 41, 255});
  EXPECT_EQ(segment.p0.colour.Packed(), (Color{200, 100, 41, 255}.Packed()));
  // At depth 192 a quarter of each channel is left, alpha included, with fractions dropped: 41
  // gives 10 and 255 gives 63.
  EXPECT_EQ(segment.p1.colour.Packed(), (Color{50, 25, 10, 63}.Packed()));
}

}  // namespace
