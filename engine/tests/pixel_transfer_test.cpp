#include "graphics/pixel_transfer.h"

#include <gtest/gtest.h>

#include "support/graphics_fixture.h"

namespace {

TEST(PixelTransfer, PixelAddressCountsRowsFromTheTop) {
  GraphicsFixture view(10, 4, false);
  NcImage& image = *view.context.bitmap;
  EXPECT_EQ(DibHeaderStride(), 12);
  EXPECT_EQ(PixelAddress(0, 0), image.Row(3));
  EXPECT_EQ(PixelAddress(9, 3), image.Row(0) + 9);
  EXPECT_EQ(PixelAddress(10, 0), nullptr);
  EXPECT_EQ(PixelAddress(0, 4), nullptr);
  EXPECT_EQ(PixelAddress(-1, 0), nullptr);
}

TEST(PixelTransfer, BlockRowsComeBottomFirstAndTopRowLandsOnRowY) {
  GraphicsFixture view(8, 8, false);
  // Two rows of three pixels, each padded to four bytes; bottom row first.
  const std::uint8_t block[] = {1, 2, 3, 0, 4, 5, 6, 0};
  CopyPixelBlock(block, 3, 2, 2, 5);
  const NcImage& image = *view.context.bitmap;
  EXPECT_EQ(image.Row(5)[2], 4);
  EXPECT_EQ(image.Row(5)[4], 6);
  EXPECT_EQ(image.Row(4)[2], 1);
  EXPECT_EQ(image.Row(4)[3], 2);
  CopyPixelBlock(block, 3, 2, 6, 0);  // clipped at the right and the bottom
  EXPECT_EQ(image.Row(0)[6], 4);
  EXPECT_EQ(image.Row(0)[7], 5);
}

TEST(PixelTransfer, RowsOfTrueColourPixelsAreBlueGreenRed) {
  GraphicsFixture view(4, 3, true);
  std::uint8_t row[4 * 3] = {};
  StorePixelColor(row, Rgb(10, 20, 30), 1);
  StorePixelColor(row + 3, 4 << 5 | 31, 0);  // colour map entry: yellow
  WritePixelRow(2, row, 1, 2);
  EXPECT_EQ(view.Pixel(1, 0), Rgb(10, 20, 30));
  EXPECT_EQ(view.Pixel(2, 0), Rgb(255, 255, 0));
  const std::uint8_t* bytes = view.context.bitmap->Row(2) + 3;
  EXPECT_EQ(bytes[0], 30);
  EXPECT_EQ(bytes[2], 10);
}

TEST(PixelTransfer, IndexedModeStoresTheIndexByte) {
  GraphicsFixture view(4, 3, false);
  std::uint8_t byte = 0;
  StorePixelColor(&byte, 0x14F, 0);
  EXPECT_EQ(byte, 0x4F);
}

TEST(PixelTransfer, WindowImagesAreHeldToTheGridLimits) {
  GraphicsFixture view(2000, 1500, false);
  EXPECT_EQ(view.context.bitmapWidth, kMaxGridColumns);
  EXPECT_EQ(view.context.bitmapHeight, kMaxGridRows);
  EXPECT_EQ(view.context.dibBits, view.context.bitmap->Bits());
  ReplaceWindowBitmap(&view.context);
  EXPECT_EQ(view.context.memoryContext->bitmap, view.context.bitmap);
  EXPECT_EQ(view.context.dibBits, view.context.bitmap->Bits());
}

TEST(PixelTransfer, ResetDisplayColorsRemakesTheImagesOfListedViews) {
  GraphicsFixture view(6, 5, false);
  view.context.bitmap->Row(0)[0] = 7;
  ncEngine.viewList = &view.context;
  CurrentColorMap.grey = true;
  ResetDisplayColors();
  ncEngine.viewList = nullptr;
  EXPECT_EQ(CurrentColorMap.current, &CurrentColorMap.greySingle);
  EXPECT_EQ(view.context.memoryContext->bitmap, view.context.bitmap);
  EXPECT_EQ(view.context.bitmap->Width(), 6);
  EXPECT_EQ(view.context.bitmap->Row(0)[0], 0);
}

TEST(PixelTransfer, ViewGridTablesFollowTheGridHeight) {
  ViewGraphicsContext context;
  SizeViewGrid(&context, 1600, 1400);
  EXPECT_EQ(context.gridWidth, kMaxGridColumns);
  EXPECT_EQ(context.gridHeight, kMaxGridRows);
  EXPECT_EQ(context.cells.size(), static_cast<std::size_t>(kMaxGridColumns) * kMaxGridRows);
  EXPECT_EQ(context.rowFarDepth.size(), static_cast<std::size_t>(kMaxGridRows + 1));
  SizeViewGrid(&context, 30, 20);
  EXPECT_EQ(context.rowLastColumn.size(), 21u);
}

TEST(GraphicsContext, NewContextAndMakeCurrent) {
  RecordingScreenWindow window;
  ViewGraphicsContext context;
  InitViewContext(&context, &window, 1);
  EXPECT_EQ(context.penColor, 256u);
  EXPECT_EQ(context.clearColor, 0x00FF00u);
  EXPECT_EQ(context.maxTrackWidth, 1920);
  EXPECT_EQ(context.bitmapWidth, 400);
  EXPECT_EQ(context.frameHeight, 330);
  EXPECT_EQ(context.viewKind, 1);
  EXPECT_EQ(context.viewMatrix[0], 1.0f);
  EXPECT_EQ(context.viewMatrix[1], 0.0f);
  EXPECT_EQ(context.displayWords[1], 2);
  MakeCurrentWindow(&context);
  EXPECT_EQ(CurrentGraphicsContext, &context);
  EXPECT_EQ(window.calls, std::vector<std::string>{"focus"});
  CurrentGraphicsContext = nullptr;
}

}  // namespace
