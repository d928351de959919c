#include "verify/view/design_compare.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/node_pools.h"
#include "engine/node_pools.h"
#include "support/view_fixture.h"
#include "verify/grid/dexel_segments.h"
#include "verify/run/run_control.h"
#include "verify/view/dexel_grid.h"
#include "verify/view/view_commands.h"

namespace {

constexpr float kScale = 4.0f;  // pixels a millimetre; depth = 4 z in the top view

// A 40 x 30 x 10 box stock seen from the top, compared with a design box.
class DesignCompareTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    BuildColorMaps();
    view = AddView(200, 160, kScale, 20, 20);
  }
  void TearDown() override {
    CurrentColorMap.twoTone = false;
    SelectColorMaps();
    ViewTest::TearDown();
  }

  void SwitchOn() {
    ncEngine.compareDisplay = 1;
    CompareWithDesign(false);
  }

  // The pieces of a cell's chain: depths and marks.
  using Piece = std::tuple<float, float, std::uint32_t>;
  std::vector<Piece> Pieces(int column, int row) {
    std::vector<Piece> pieces;
    for (const Dexblock* s = Cell(view, column, row); s != nullptr; s = s->next)
      pieces.emplace_back(s->nearDepth, s->farDepth, s->nearTag & kDexMarkMask);
    return pieces;
  }

  // Every segment of the grid with its codes and tags.
  using Segment = std::tuple<int, float, float, int, int, std::uint32_t, std::uint32_t>;
  std::vector<Segment> Segments() {
    std::vector<Segment> segments;
    for (int i = 0; i < view->gridWidth * view->gridHeight; ++i)
      for (const Dexblock* s = view->cells[i]; s != nullptr; s = s->next)
        segments.emplace_back(i, s->nearDepth, s->farDepth, s->nearCode, s->farCode, s->nearTag, s->farTag);
    return segments;
  }

  int PixelKind(int column, int row) { return Pixel(view, column, row) >> CurrentColorMap.twoToneSlotShift; }

  ViewGraphicsContext* view = nullptr;
};

// The pieces a design box makes of the stock under the middle of the view:
// a design that coincides within the tolerance marks the stock as a
// match; excess stock and gouges are pieces of their own, and the pixel
// shows what the eye meets first.
TEST_F(DesignCompareTest, PiecesOfStockAndDesign) {
  const struct {
    const char* name;
    float designTop;
    std::vector<Piece> pieces;
    int kind;
  } cases[] = {
      {"coinciding", 10.0f, {{40, 0, kDexMarkMatch}}, kCompareMatched},
      {"within tolerance", 10.005f, {{40, 0, kDexMarkMatch}}, kCompareMatched},
      {"excess stock", 8.0f, {{40, 32, kDexMarkStock}, {32, 0, kDexMarkMatch}}, kCompareStockOnly},
      {"gouge", 12.0f, {{48, 40, kDexMarkDesign}, {40, 0, kDexMarkMatch}}, kCompareDesignOnly},
  };
  for (const auto& c : cases) {
    FreeSolidsList();
    FreeDexelGridCells(view);
    ncEngine.compareDisplay = ncEngine.designSpans = 0;
    AddBox(kNcSolidStock, 0, 0, 0, 40, 30, 10);
    AddBox(kNcSolidDesign, 0, 0, 0, 40, 30, c.designTop);
    ASSERT_TRUE(BuildDexelGrids());
    SwitchOn();
    EXPECT_EQ(ncEngine.designSpans, 1) << c.name;
    const std::vector<Piece> pieces = Pieces(100, 80);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.name;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(std::get<0>(pieces[i]), std::get<0>(c.pieces[i]), 0.05) << c.name << i;
      EXPECT_NEAR(std::get<1>(pieces[i]), std::get<1>(c.pieces[i]), 0.05) << c.name << i;
      EXPECT_EQ(std::get<2>(pieces[i]), std::get<2>(c.pieces[i])) << c.name << i;
    }
    EXPECT_EQ(PixelKind(100, 80), c.kind) << c.name;
    EXPECT_EQ(Pixel(view, 5, 5), NcCompareBackgroundCode()) << c.name;
  }
}

// A design part that lies across a gap in the stock splits the stock
// pieces; toggling the display on again keeps the spans, switching it off
// gives back the stock chains exactly.
TEST_F(DesignCompareTest, OnTwiceKeepsSpansOffRestoresChains) {
  AddBox(kNcSolidStock, 0, 0, 0, 40, 30, 4);
  AddBox(kNcSolidStock, 0, 0, 6, 40, 30, 10);
  AddBox(kNcSolidDesign, 10, 5, 2, 30, 25, 8);
  ASSERT_TRUE(BuildDexelGrids());
  Dexblock* probe = Cell(view, 100, 80);
  ASSERT_NE(probe, nullptr);
  probe->nearTag = DexTagWithMotion(kDexTagBuilt, 12);  // a face cut by motion 12
  probe->next->farTag = DexTagWithMotion(0, 13);
  const std::vector<Segment> stock = Segments();

  SwitchOn();
  const std::vector<Piece> pieces = Pieces(100, 80);
  const std::vector<Piece> expected = {{40, 32, kDexMarkStock}, {32, 24, kDexMarkMatch}, {24, 16, kDexMarkDesign},
                                       {16, 8, kDexMarkMatch}, {8, 0, kDexMarkStock}};
  ASSERT_EQ(pieces.size(), expected.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_FLOAT_EQ(std::get<0>(pieces[i]), std::get<0>(expected[i])) << i;
    EXPECT_EQ(std::get<2>(pieces[i]), std::get<2>(expected[i])) << i;
  }
  const std::vector<Segment> compared = Segments();
  CompareWithDesign(false);
  EXPECT_EQ(Segments(), compared);

  ncEngine.compareDisplay = 0;  // the shell's toggle
  CompareWithDesign(false);
  EXPECT_EQ(ncEngine.designSpans, 0);
  EXPECT_EQ(Segments(), stock);
  EXPECT_FALSE(CurrentColorMap.twoTone);

  SwitchOn();
  CompareWithDesign(true);
  EXPECT_EQ(ncEngine.compareDisplay, 0);
  EXPECT_EQ(Segments(), stock);
  CompareWithDesign(true);  // already off: nothing
  EXPECT_EQ(Segments(), stock);
  SwitchOn();
  RefreshWindow(view, true);  // a refreshed window ends the display too
  EXPECT_EQ(ncEngine.compareDisplay, 0);
  EXPECT_EQ(Segments(), stock);
  SwitchOn();
  ResetSimulation();  // going back to setup mode ends the display
  EXPECT_EQ(ncEngine.compareDisplay, 0);
  EXPECT_FALSE(CurrentColorMap.twoTone);
}

// The display switches off the views' other display options; without a
// design part it is refused and nothing changes.
TEST_F(DesignCompareTest, DisplayOptionsAndMissingDesign) {
  AddBox(kNcSolidStock, 0, 0, 0, 40, 30, 10);
  ASSERT_TRUE(BuildDexelGrids());
  const std::vector<Segment> stock = Segments();
  ncEngine.settings.Beep = 1;
  SwitchOn();
  EXPECT_EQ(ncEngine.compareDisplay, 0);
  EXPECT_EQ(host.Texts("status").back(), "Please select a design part file before attempting to compare.");
  EXPECT_EQ(host.Count("beep"), 1);
  EXPECT_EQ(Segments(), stock);

  AddBox(kNcSolidDesign, 0, 0, 0, 40, 30, 10);
  view->viewFlags = kViewTiltedX | kViewEnhanced | kViewZoomed | kViewSection | kViewLightMoved | kViewTranslucent;
  SwitchOn();
  EXPECT_EQ(view->viewFlags, kViewZoomed | kViewLightMoved);
  EXPECT_TRUE(CurrentColorMap.twoTone);
}

// Matched material seen all the way through in 8-bit colour: the brightest
// stock would give shade 112, past the 64 entries of the matched ramp and
// into the design-only colours; it stays on the ramp's last entry.
TEST_F(DesignCompareTest, MatchShadeStaysOnTheMatchedRamp) {
  CurrentColorMap.twoTone = true;
  SelectColorMaps();
  DexCell& cell = *view->cells.ToFill(100, 80);
  ASSERT_NE(DexAppendSegment(&cell, {nullptr, DexCode(CurrentColorMap.shadeMask, kDexClassStock), 0, 8, 0, kDexMarkMatch, 0}),
            nullptr);
  std::uint8_t pixel = 0;
  FillCellRow(view, 80, 100, 101, &pixel);
  DexFreeCell(&cell);
  EXPECT_EQ(pixel >> CurrentColorMap.twoToneSlotShift, kCompareMatched);
  EXPECT_EQ(pixel, (1 << CurrentColorMap.twoToneSlotShift) - 1);
}

}  // namespace
