#include <gtest/gtest.h>

#include <utility>

#include "engine/messages.h"
#include "resources/string_table.h"
#include "support/view_fixture.h"
#include "verify/grid/dexel_segments.h"
#include "verify/grid/grid_build.h"
#include "verify/grid/grid_coords.h"
#include "verify/view/cell_shading.h"
#include "verify/view/dexel_grid.h"

namespace {

using GridBuild = ViewTest;

// The image calls a build makes of the floor above it.
struct ImageCalls {
  int drawn = 0, drawnWithTool = 0, shown = 0;
  bool operator==(const ImageCalls&) const = default;
};
ImageCalls imageCalls;
void CountDraw(ViewGraphicsContext*, bool withTool) {
  ++(withTool ? imageCalls.drawnWithTool : imageCalls.drawn);
}
void CountShow(ViewGraphicsContext*) { ++imageCalls.shown; }
void ShadeNothing(const ViewGraphicsContext*, int, int, int, std::uint8_t*) {}

// A 10 x 8 x 5 box seen from the top at 2 pixels a unit: x 2.5..22.5,
// y 3.5..19.5, depth 0..10. Its vertices lie between rows, so each row r
// samples the box at y = r + 1: rows 3 to 18, columns 3 to 22.
TEST_F(GridBuild, BoxFromTopHasOneSegmentPerCoveredCell) {
  ViewGraphicsContext* view = AddView(40, 30, 2.0f, 2.5f, 3.5f);
  AddBox(kNcSolidStock, 0, 0, 0, 10, 8, 5);
  ASSERT_TRUE(BuildDexelGrids());

  const GridMeasures m = Measure(view);
  EXPECT_EQ(m.cells, 20 * 16);
  EXPECT_EQ(m.maxSegmentsPerCell, 1);
  EXPECT_DOUBLE_EQ(m.volume, 20 * 16 * 10.0);
  for (int column : {2, 3, 22, 23})
    for (int row : {2, 3, 18, 19})
      EXPECT_EQ(Cell(view, column, row) != nullptr, column >= 3 && column <= 22 && row >= 3 && row <= 18)
          << column << "," << row;

  const Dexblock* s = Cell(view, 10, 10);
  EXPECT_FLOAT_EQ(s->nearDepth, 10.0f);
  EXPECT_FLOAT_EQ(s->farDepth, 0.0f);
  EXPECT_EQ(s->nearCode, DexCode(15, kDexClassStock));
  EXPECT_EQ(s->farCode, DexCode(15, kDexClassStock));
  EXPECT_EQ(s->nearTag, kDexTagBuilt);
  EXPECT_EQ(s->farTag, 0u);

  const std::int16_t extent[4] = {3, 22, 3, 19};
  EXPECT_TRUE(std::equal(extent, extent + 4, view->viewRect));
  EXPECT_FLOAT_EQ(view->rowNearDepth[10], 10.0f);
  EXPECT_FLOAT_EQ(view->rowFarDepth[10], 0.0f);
  EXPECT_EQ(Pixel(view, 10, 10), DexCode(15, kDexClassStock));
  EXPECT_EQ(Pixel(view, 1, 1), NcBackgroundCode());
}

// The build reads the solids and the background it is handed, not the
// engine's, and leaves the image to the call that fits the view: drawn
// again for the comparison display (with the tool) and for a zoomed view
// the zoom does not draw itself, else shown as built.
TEST_F(GridBuild, BuildsFromWhatItIsHanded) {
  AddBox(kNcSolidStock, 5, 5, 0, 15, 15, 4);
  NcGridBuildContext context;
  context.solids = std::exchange(ncEngine.solids, nullptr);
  context.image.backgroundCode = 0x5A;
  context.image.shadeCellRow = &ShadeNothing;
  context.drawImage = &CountDraw;
  context.showImage = &CountShow;
  const struct {
    bool compare, zoomed, zoomPass;
    ImageCalls calls;
  } cases[] = {{false, false, false, {0, 0, 1}},
               {true, false, false, {0, 1, 0}},
               {false, true, false, {1, 0, 0}},
               {false, true, true, {0, 0, 1}}};
  for (const auto& c : cases) {
    ViewGraphicsContext* view = AddView(20, 20, 1.0f, 0.0f, 0.0f);
    if (c.zoomed) view->renderMode |= kViewZoomed;
    context.compareDisplay = c.compare;
    context.zoomPass = c.zoomPass;
    imageCalls = {};
    EXPECT_TRUE(NcBuildWindowDexelGrid(context, view));
    EXPECT_TRUE(imageCalls == c.calls) << c.compare << c.zoomed << c.zoomPass;
    EXPECT_EQ(Measure(view).cells, c.compare ? 0 : 10 * 10);
    EXPECT_EQ(Pixel(view, 1, 1), 0x5A);
  }
  ncEngine.solids = context.solids;
}

// Vertices exactly on a row start their edges there; an edge exactly on a
// column is included at a span's right end, excluded at its left end.
TEST_F(GridBuild, VerticesOnWholePixelsSampleThemselves) {
  ViewGraphicsContext* view = AddView(20, 20, 1.0f, 0.0f, 0.0f);
  AddBox(kNcSolidStock, 3, 4, 0, 9, 12, 2);
  ASSERT_TRUE(BuildDexelGrids());
  EXPECT_EQ(Measure(view).cells, 6 * 8);
  EXPECT_EQ(Cell(view, 3, 6), nullptr);
  EXPECT_NE(Cell(view, 4, 6), nullptr);
  EXPECT_NE(Cell(view, 9, 6), nullptr);
  EXPECT_NE(Cell(view, 5, 4), nullptr);
  EXPECT_NE(Cell(view, 5, 11), nullptr);
  EXPECT_EQ(Cell(view, 5, 12), nullptr);
}

// In turned views the grid still holds one segment per covered cell and
// the box's volume, up to the cells along its outline.
TEST_F(GridBuild, TurnedViewsKeepTheBoxVolume) {
  const struct {
    float aboutX, aboutY;
  } views[] = {{35.264f, 45.0f}, {-60.0f, 20.0f}, {90.0f, 0.0f}, {0.0f, 180.0f}};
  for (const auto& turn : views) {
    ViewGraphicsContext* view = AddView(120, 120, 4.0f, 60.0f, 60.0f);
    TurnView(view, turn.aboutX, turn.aboutY);
  }
  AddBox(kNcSolidStock, -6, -5, -4, 6, 5, 4);
  ASSERT_TRUE(BuildDexelGrids());
  const double volume = 12.0 * 10.0 * 8.0 * 64.0;
  for (auto& view : this->views) {
    const GridMeasures m = Measure(view.get());
    EXPECT_EQ(m.maxSegmentsPerCell, 1);
    EXPECT_NEAR(m.volume, volume, 0.001 * volume);
    EXPECT_TRUE(m.edgeEmpty);
  }
}

TEST_F(GridBuild, SolidsMeetInCells) {
  ViewGraphicsContext* view = AddView(30, 30, 1.0f, 0.0f, 0.0f);
  AddBox(kNcSolidStock, 5, 5, 0, 15, 15, 4);
  AddBox(kNcSolidStock, 5, 5, 4, 15, 15, 6);    // touching: merges
  AddBox(kNcSolidFixture, 10, 5, 6, 15, 15, 9);  // in front of the stock
  AddBox(kNcSolidDesign, 0, 0, -3, 20, 20, -1);  // stays out
  ASSERT_TRUE(BuildDexelGrids());

  const Dexblock* stockOnly = Cell(view, 7, 8);
  ASSERT_NE(stockOnly, nullptr);
  EXPECT_EQ(stockOnly->next, nullptr);
  EXPECT_FLOAT_EQ(stockOnly->nearDepth, 6.0f);
  EXPECT_FLOAT_EQ(stockOnly->farDepth, 0.0f);

  const Dexblock* fixture = Cell(view, 12, 8);
  ASSERT_NE(fixture, nullptr);
  EXPECT_TRUE(DexCodeInClass(fixture->nearCode, kDexClassFixture));
  EXPECT_FLOAT_EQ(fixture->nearDepth, 9.0f);
  EXPECT_FLOAT_EQ(fixture->farDepth, 6.0f);
  ASSERT_NE(fixture->next, nullptr);
  EXPECT_TRUE(DexCodeInClass(fixture->next->nearCode, kDexClassStock));
  EXPECT_FLOAT_EQ(fixture->next->nearDepth, 6.0f);
  EXPECT_EQ(fixture->next->next, nullptr);
  EXPECT_EQ(Cell(view, 2, 2), nullptr);
}

// A fixture listed before the stock is still built around it.
TEST_F(GridBuild, StockIsBuiltBeforeFixturesInAnyListOrder) {
  ViewGraphicsContext* view = AddView(30, 30, 1.0f, 0.0f, 0.0f);
  AddBox(kNcSolidFixture, 5, 5, 6, 15, 15, 9);
  AddBox(kNcSolidStock, 5, 5, 0, 15, 15, 6);
  ASSERT_TRUE(BuildDexelGrids());

  const Dexblock* fixture = Cell(view, 10, 8);
  ASSERT_NE(fixture, nullptr);
  EXPECT_TRUE(DexIsFixture(*fixture));
  EXPECT_FLOAT_EQ(fixture->farDepth, 6.0f);
  const Dexblock* stock = fixture->next;
  ASSERT_NE(stock, nullptr);
  EXPECT_FALSE(DexIsFixture(*stock));
  EXPECT_TRUE(DexCodeInClass(stock->nearCode, kDexClassStock));
  EXPECT_FLOAT_EQ(stock->nearDepth, 6.0f);
  EXPECT_FLOAT_EQ(stock->farDepth, 0.0f);
}

// Solids that reach past the grid, or lie far off it at any zoom, fill
// only the grid's own cells and leave row 0 and column 0 empty.
TEST_F(GridBuild, SolidsBeyondTheGridAreClipped) {
  ViewGraphicsContext* view = AddView(16, 12, 1.0f, 0.0f, 0.0f);
  AddBox(kNcSolidStock, -5, -5, 0, 30, 30, 1);
  AddBox(kNcSolidStock, -4e9f, -4e9f, 2, 4e9f, -1e9f, 3);
  AddBox(kNcSolidStock, 1e12f, 1e12f, 2, 2e12f, 2e12f, 3);
  ASSERT_TRUE(BuildDexelGrids());
  const GridMeasures m = Measure(view);
  EXPECT_EQ(m.cells, 15 * 11);
  EXPECT_TRUE(m.edgeEmpty);
}

TEST_F(GridBuild, EmptyAndThinSolidsAddNothing) {
  ViewGraphicsContext* view = AddView(20, 20, 1.0f, 0.0f, 0.0f);
  ASSERT_TRUE(BuildDexelGrids());
  const std::int16_t empty[4] = {kNcEmptyRectMin, kNcEmptyRectMax, kNcEmptyRectMin, kNcEmptyRectMax};
  EXPECT_TRUE(std::equal(empty, empty + 4, view->viewRect));

  AddBox(kNcSolidStock, 2, 2, 1, 10, 10, 1.00005f);      // too thin in depth
  AddBox(kNcSolidStock, 4.2f, 2, 0, 4.20005f, 10, 2);    // too thin in x
  ASSERT_TRUE(BuildDexelGrids());
  EXPECT_EQ(Measure(view).cells, 0);
}

TEST_F(GridBuild, RunningOutOfNodesReportsOutOfMemory) {
  AddView(40, 40, 1.0f, 0.0f, 0.0f);
  ViewGraphicsContext* second = AddView(40, 40, 1.0f, 0.0f, 0.0f);
  AddBox(kNcSolidStock, 2, 2, 0, 30, 30, 2);
  NcSetAllocationBudget(3);
  EXPECT_FALSE(BuildDexelGrids());
  NcSetAllocationBudget(-1);
  EXPECT_EQ(Measure(second).cells, 0);
  EXPECT_EQ(host.Texts("status").back(), NcText(IDS_OUT_OF_MEMORY));
}

}  // namespace
