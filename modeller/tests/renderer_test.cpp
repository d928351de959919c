/*
 * Draws the fixture's box, or the axis triad, into a 64 x 64 image and reads the pixels back. The
 * tests set the shading and depth options, render, and then compare lit pixels, exact colours or
 * stored depths with the position expected from the box's projection. The image keeps what earlier
 * draws left in it, so each loop that renders more than once clears it first.
 */
#include "modeller/renderer.h"

#include <gtest/gtest.h>

#include "support/box_view_test.h"

namespace {

class WireframeTest : public BoxViewTest<Renderer> {
 protected:
  void SetUp() override {
    BoxViewTest::SetUp();
    // The fixture has already given this same image to the renderer as its depth image, so colour
    // and depth are read back from one place.
    renderer_.SetImage(&image_);
  }
};

TEST_F(WireframeTest, FrontViewOfABoxIsItsOutline) {
  for (bool precise : {true, false}) {
    Clear();
    renderer_.SetSmoothShading(0);
    precise ? renderer_.EnableSubpixelLines() : renderer_.DisableSubpixelLines();
    renderer_.Render();
    const PixelSet lit = LitPixels(image_);
    SCOPED_TRACE(precise);
    // The box spans 15.2 to 48.8, so its near sides fall on pixel 15 while the far sides may round
    // to 48 or 49. Any other lit pixel would be an edge out of place.
    for (const auto& [x, y] : lit) {
      EXPECT_TRUE(x == 15 || x == 48 || x == 49 || y == 15 || y == 48 || y == 49)
          << x << "," << y;
      EXPECT_TRUE(x >= 15 && x <= 49 && y >= 15 && y <= 49) << x << "," << y;
    }
    // Checks that no side has a gap. The corners are left out, and a far side may switch between
    // 48 and 49 along its length.
    for (int i = 16; i < 48; ++i) {
      EXPECT_TRUE(lit.count({15, i}) && lit.count({i, 15})) << i;
      EXPECT_TRUE(lit.count({48, i}) || lit.count({49, i})) << i;
      EXPECT_TRUE(lit.count({i, 48}) || lit.count({i, 49})) << i;
    }
    Color row[64];
    image_.GetRow(30, row);
    EXPECT_EQ(row[15].Packed(), box_->color.Packed());
  }
}

TEST_F(WireframeTest, PathsAndOptions) {
  renderer_.SetSmoothShading(1);
  renderer_.SetDepthBuffering(1);
  renderer_.Render();
  EXPECT_TRUE(LitPixels(image_).empty());

  renderer_.SetDepthBuffering(0);
  renderer_.drawAllModels = 0;
  box_->RenderType = Model::kFlatShaded;
  renderer_.Render();
  EXPECT_TRUE(LitPixels(image_).empty());

  // Depth-cued: the front edges at a quarter of the depth range, darkened;
  // the lines land in place with or without sub-pixel precision.
  renderer_.drawAllModels = 1;
  for (bool precise : {true, false}) {
    Clear();
    precise ? renderer_.EnableSubpixelLines() : renderer_.DisableSubpixelLines();
    renderer_.Render();
    Color row[64];
    image_.GetRow(30, row);
    // The box's own red is 200, so the bounds demand a line that is darkened but still visible,
    // while column 0 stays background.
    EXPECT_LT(row[15].red, 200) << precise;
    EXPECT_GT(row[15].red, 50) << precise;
    EXPECT_EQ(row[0].red, 0) << precise;
  }
}

TEST_F(WireframeTest, DepthWrittenEdgesCarryTheirDepth) {
  camera_.SetStandardView(Camera::kIsometric1, box_->bbox);
  renderer_.SetSmoothShading(0);
  renderer_.SetDepthBuffering(1);
  renderer_.Render();
  const PixelSet lit = LitPixels(image_);
  ASSERT_FALSE(lit.empty());
  std::uint32_t nearest = 0xFFFFFFFFu, farthest = 0;
  for (const auto& [x, y] : lit) {
    const std::uint32_t z = image_.GetDepth(x, y);
    // The fixture fills the depth with 2147483647, so a lit pixel whose depth was never written
    // fails this bound.
    EXPECT_LE(z, 536870912u);
    nearest = std::min(nearest, z);
    farthest = std::max(farthest, z);
  }
  EXPECT_LT(nearest, farthest);
}

TEST_F(WireframeTest, EightBitLinesUseTheIndexPastTheRamp) {
  // Set before the image is built and restored when the test ends. LitPixels reads the same global
  // depth.
  BitDepthScope indexed(8);
  ZBufferImage image(64, 64, nullptr);
  image.Fill(Color{0});
  renderer_.SetImage(&image);
  renderer_.bitDepth = 8;
  renderer_.SetSmoothShading(0);
  box_->color = Color{128};
  renderer_.Render();
  // The box's colour is index 128, yet its lines are expected 15 above it, at 143.
  EXPECT_EQ(*image.PixelAddress(15, 30), 143);
}

TEST_F(WireframeTest, AxisTriad) {
  // A triad of length zero must draw nothing.
  renderer_.DrawAxes(Vector3(0, 0, 0), 0.0f);
  EXPECT_TRUE(LitPixels(image_).empty());

  camera_.SetStandardView(Camera::kIsometric1, box_->bbox);
  for (std::uint8_t depthBuffered : {0, 1}) {
    Clear();
    renderer_.SetDepthBuffering(depthBuffered);
    renderer_.DisableSubpixelLines();
    renderer_.DrawAxes(Vector3(0, 0, 0), 1.0f);
    int red = 0, green = 0, blue = 0;
    Color row[64];
    for (int y = 0; y < 64; ++y) {
      image_.GetRow(y, row);
      for (const Color& c : row) {
        red += c.Packed() == Color{255, 0, 0, 255}.Packed();
        green += c.Packed() == Color{0, 255, 0, 255}.Packed();
        blue += c.Packed() == Color{0, 0, 255, 255}.Packed();
      }
    }
    // Each axis is a few pixels long, none wrapped into a far corner.
    EXPECT_GT(red, 3) << int(depthBuffered);
    EXPECT_GT(green, 3);
    EXPECT_GT(blue, 3);
    for (const auto& [x, y] : LitPixels(image_)) {
      // Distance is counted in steps from the centre (32, 32). A pixel wrapped into the corner (0,
      // 0) would give 64 and fail.
      EXPECT_LT(std::abs(x - 32) + std::abs(y - 32), 40) << x << "," << y;
    }
  }
}

}  // namespace
