#include "graphics/drawing_primitives.h"

#include <gtest/gtest.h>

#include <cstring>

#include "graphics/text_font.h"
#include "support/graphics_fixture.h"

namespace {

constexpr std::uint32_t kRed = Rgb(255, 0, 0);
constexpr std::uint32_t kBlack = Rgb(0, 0, 0);

// Screen row of model row y in a view of the given height (model y up).
int ScreenRow(int height, int y) { return height - 1 - y; }

TEST(DrawingPrimitives, LineLeavesOutItsLastPixel) {
  for (bool trueColor : {false, true}) {
    GraphicsFixture view(100, 100, trueColor);
    ClearWindow(kBlack);
    SetPenColor(kRed);
    const std::uint32_t red = trueColor ? kRed : NearestColorIndex(kRed);
    const std::uint32_t black = trueColor ? kBlack : NearestColorIndex(kBlack);
    Move2i(-50, 10);
    Draw2i(50, 10);
    const int row = ScreenRow(100, 10);
    for (int x = 0; x < 50; ++x) ASSERT_EQ(view.Pixel(x, row), red) << x;
    EXPECT_EQ(view.Pixel(50, row), black);
    EXPECT_EQ(view.Pixel(10, row - 1), black);
    EXPECT_EQ(view.context.clearColor, kBlack);
  }
}

TEST(DrawingPrimitives, DiagonalAndSteepLinesStepOnePixelARow) {
  GraphicsFixture view(50, 50, true);
  SetPenColor(kRed);
  Move2i(5, 5);
  Draw2i(15, 40);
  int lit = 0;
  for (int y = 0; y < 50; ++y) {
    int inRow = 0;
    for (int x = 0; x < 50; ++x) inRow += view.Pixel(x, y) == kRed;
    EXPECT_LE(inRow, 1);
    lit += inRow;
  }
  EXPECT_EQ(lit, 35);
  EXPECT_EQ(view.Pixel(5, ScreenRow(50, 5)), kRed);
  EXPECT_EQ(view.Pixel(15, ScreenRow(50, 40)), 0u);
}

TEST(DrawingPrimitives, FarSegmentIsDroppedButTheCurrentPointMoves) {
  GraphicsFixture view(100, 100, true);
  SetPenColor(kRed);
  Move2i(10, 10);
  Draw2(2e9f, 10);
  EXPECT_EQ(view.context.currentPoint[0], 2e9f);
  EXPECT_EQ(view.Pixel(10, ScreenRow(100, 10)), 0u);
  Draw2i(20, 20);  // from the unclipped far point: nothing inside either
  EXPECT_EQ(view.Pixel(20, ScreenRow(100, 20)), 0u);
}

TEST(DrawingPrimitives, RectangleOutlineAndPoints) {
  GraphicsFixture view(40, 40, true);
  SetPenColor(kRed);
  DrawRect2i(10, 10, 20, 15);
  for (int x = 10; x <= 20; ++x) {
    EXPECT_EQ(view.Pixel(x, ScreenRow(40, 10)), kRed) << x;
    EXPECT_EQ(view.Pixel(x, ScreenRow(40, 15)), kRed) << x;
  }
  EXPECT_EQ(view.Pixel(15, ScreenRow(40, 12)), 0u);
  const float before[3] = {view.context.currentPoint[0], view.context.currentPoint[1], view.context.currentPoint[2]};
  Point3(30, 30, 0);
  Point3(-5, 30, 0);
  Point3(40, 40, 0);  // one past the edges: let through, dropped by the image
  EXPECT_EQ(view.Pixel(30, ScreenRow(40, 30)), kRed);
  EXPECT_EQ(view.context.currentPoint[0], before[0]);
  EXPECT_EQ(view.context.currentPoint[1], before[1]);
}

TEST(DrawingPrimitives, XorPenDrawnTwiceRestoresTheImage) {
  GraphicsFixture view(30, 30, false);
  ClearWindow(kBlack);
  const NcImage before = *view.context.bitmap;
  SetRasterOp(view.context.memoryContext, NcRasterOp::XorPen);
  SetPenColor(Rgb(255, 255, 0));
  for (int pass = 0; pass < 2; ++pass) {
    Move2i(2, 2);
    Draw2i(25, 20);
    if (pass == 0) {
      EXPECT_NE(view.Pixel(2, ScreenRow(30, 2)), before.Row(2)[2]);
    }
  }
  EXPECT_EQ(0, std::memcmp(before.Bits(), view.context.bitmap->Bits(), before.ImageSize()));
}

TEST(DrawingPrimitives, WindowLineGoesToTheWindowOnly) {
  GraphicsFixture view(100, 100, true);
  Move2i(-50, 10);
  WindowLine2i(50, 10);
  ASSERT_FALSE(view.window.calls.empty());
  EXPECT_EQ(view.window.calls.back(), "line 0 89 50 89");
  for (int x = 0; x < 100; ++x) ASSERT_EQ(view.Pixel(x, 89), 0u);
  EXPECT_EQ(view.context.currentPoint[0], 50.0f);
}

TEST(DrawingPrimitives, TextUsesFixedColourSixBelowTheCurrentPoint) {
  GraphicsFixture view(60, 20, false);
  ClearWindow(kBlack);
  CreateTextFont();
  Move2i(3, 10);  // screen row 9: the text's top row is 8
  DrawTextAtCurrent("|");
  const unsigned ink = FixedColorIndex(6);
  for (int y = 8; y < 15; ++y) EXPECT_EQ(view.Pixel(3 + 2, y), ink) << y;
  EXPECT_NE(view.Pixel(3 + 2, 7), ink);
  DeleteTextFont();
  Move2i(30, 10);
  DrawTextAtCurrent("|");
  EXPECT_NE(view.Pixel(30 + 2, 8), ink);
}

TEST(DrawingPrimitives, ClearFillsTheDrawingArea) {
  GraphicsFixture view(20, 10, true);
  Viewport(0, 9, 0, 4);
  ClearWindow(Rgb(1, 2, 3));
  EXPECT_EQ(view.Pixel(0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(view.Pixel(9, 4), Rgb(1, 2, 3));
  EXPECT_EQ(view.Pixel(10, 4), 0u);
  EXPECT_EQ(view.Pixel(9, 5), 0u);
}

}  // namespace
