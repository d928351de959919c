#include "verify/view/view_images.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/screen_window.h"
#include "support/view_fixture.h"
#include "verify/grid/dexel_segments.h"
#include "verify/grid/grid_coords.h"
#include "verify/view/cell_shading.h"
#include "verify/view/dexel_grid.h"

namespace {

// A screen window that records the image copies made to it.
class ShownWindow : public NcScreenWindow {
 public:
  int width = 100, height = 50;
  std::vector<std::string> shown;

  int ClientWidth() const override { return width; }
  int ClientHeight() const override { return height; }
  int FrameWidth() const override { return width; }
  int FrameHeight() const override { return height; }
  int DisplayWidth() const override { return 1920; }
  int DisplayHeight() const override { return 1080; }
  void TakeFocus() override {}
  void ShowImage(const NcImage&, std::span<const std::uint32_t>, int left, int top, int w, int h) override {
    shown.push_back(std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(w) + " " +
                    std::to_string(h));
  }
  void DrawWhiteLine(int, int, int, int) override {}
  void InvertRect(int, int, int, int) override {}
};

using ViewImages = ViewTest;

TEST_F(ViewImages, BlitWindowRectMovesTheLeftEdgeAndCountsRowsFromTheTop) {
  ShownWindow screen;
  ViewGraphicsContext* view = AddView(100, 50, 1.0f, 0, 0);
  view->window = &screen;
  const struct {
    int minColumn, maxColumn, minRow, maxRow;
    const char* shown;  // left, top, width, height; none when empty
  } cases[] = {
      {5, 20, 3, 10, "2 39 19 8"},  // 5 is not a multiple of 4: 5 - (4 - 1)
      {8, 20, 3, 10, "8 39 13 8"},
      {1, 2, 0, 0, "0 49 3 1"},     // 1 - 3 is below 0
      {0, 99, 0, 49, "0 0 100 50"},
      {90, 400, 40, 900, "88 0 12 10"},
      {20, 19, 3, 10, nullptr},
      {5, 20, 10, 3, nullptr},
  };
  for (const auto& c : cases) {
    screen.shown.clear();
    BlitWindowRect(view, c.minColumn, c.maxColumn, c.minRow, c.maxRow);
    if (c.shown == nullptr)
      EXPECT_TRUE(screen.shown.empty());
    else
      EXPECT_EQ(screen.shown, std::vector<std::string>{c.shown}) << c.minColumn << " " << c.maxColumn;
  }
  view->window = nullptr;
}

// The dirty rectangle, widened by two cells and clipped to the grid, is
// shaded from the cells; the rest of the image stays as it was.
TEST_F(ViewImages, ShadeChangedRectsShadesTheDirtyRectangle) {
  ViewGraphicsContext* view = AddView(30, 20, 1.0f, 0, 0);
  AddBox(kNcSolidStock, 0, 0, 0, 30, 20, 5);
  ASSERT_TRUE(BuildDexelGrids());
  const std::uint16_t marked = DexCode(3, 7);
  for (int column : {2, 10, 13, 16})
    for (int row : {1, 6, 9})
      if (Dexblock* cell = Cell(view, column, row)) cell->nearCode = marked;
  const std::int16_t dirty[4] = {0, 11, 3, 7};
  std::copy(dirty, dirty + 4, view->dirtyRect);
  ShadeChangedRects();
  EXPECT_EQ(Pixel(view, 2, 1), marked);
  EXPECT_EQ(Pixel(view, 13, 9), marked);
  EXPECT_NE(Pixel(view, 16, 6), marked);
  EXPECT_NE(Pixel(view, 16, 1), marked);

  // An empty rectangle shades nothing.
  Cell(view, 5, 5)->nearCode = marked;
  NcSetEmptyRect(view->dirtyRect);
  ShadeChangedRects();
  EXPECT_NE(Pixel(view, 5, 5), marked);
}

// A window that changes size gets a new image and an empty grid of its
// new size: cells indexed by the old width would address the wrong cells.
TEST_F(ViewImages, ResizedWindowGetsAnEmptyGridOfItsSize) {
  ShownWindow screen;
  ViewGraphicsContext* view = AddView(100, 50, 1.0f, 0, 0);
  FreeWindowBitmap(view);
  view->window = &screen;
  ncEngine.engineMode = kNcModeSimulation;
  SetupWindowDC(view, false);
  ASSERT_NE(view->bitmap, nullptr);
  AddBox(kNcSolidStock, 2, 2, 0, 40, 40, 5);
  ASSERT_TRUE(BuildDexelGrids());
  ASSERT_GT(Measure(view).cells, 0);

  screen.width = 70;
  screen.height = 90;
  screen.shown.clear();
  SetupWindowDC(view, false);
  EXPECT_EQ(view->gridWidth, 70);
  EXPECT_EQ(view->gridHeight, 90);
  EXPECT_EQ(view->cells.size(), 70u * 90u);
  EXPECT_EQ(Measure(view).cells, 0);
  EXPECT_EQ(view->bitmap->Width(), 70);
  EXPECT_EQ(view->bitmap->Height(), 90);
  EXPECT_EQ(screen.shown, std::vector<std::string>{"0 0 70 90"});
  EXPECT_EQ(Pixel(view, 30, 30), NcBackgroundCode());
  view->window = nullptr;
}

TEST_F(ViewImages, DestroyedWindowLeavesTheListAndFreesItsGrid) {
  ViewGraphicsContext* first = AddView(20, 20, 1.0f, 0, 0);
  ViewGraphicsContext* second = AddView(20, 20, 1.0f, 0, 0);
  AddBox(kNcSolidStock, 2, 2, 0, 10, 10, 5);
  ASSERT_TRUE(BuildDexelGrids());
  DestroyWindowContext(first);
  EXPECT_EQ(ncEngine.viewList, second);
  EXPECT_TRUE(first->cells.empty());
  EXPECT_EQ(first->bitmap, nullptr);
  EXPECT_GT(Measure(second).cells, 0);
}

TEST_F(ViewImages, DecomposeMatrixSplitsScaleTurnAndMove) {
  ViewGraphicsContext* view = AddView(10, 10, 1.0f, 0, 0);
  MakeCurrentWindow(view);
  PushMatrix();
  LoadMatrix(ncEngine.identity);
  TranslateMatrix(5, -6, 7);
  RotateAxis(300, 'z');
  ScaleMatrix(2.5f, 2.5f, 2.5f);
  float m[16], rotation[9], translation[3], scale = 0;
  GetMatrix(m);
  PopMatrix();
  DecomposeMatrix(m, rotation, translation, &scale);
  EXPECT_FLOAT_EQ(scale, 2.5f);
  EXPECT_FLOAT_EQ(translation[0], 5);
  EXPECT_FLOAT_EQ(translation[1], -6);
  EXPECT_FLOAT_EQ(translation[2], 7);
  EXPECT_NEAR(rotation[0], std::cos(M_PI / 6), 1e-6);
  EXPECT_NEAR(rotation[1], std::sin(M_PI / 6), 1e-6);
  EXPECT_NEAR(rotation[8], 1.0, 1e-6);
}

}  // namespace
