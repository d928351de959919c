#include "verify/cut/sweep_rasterizer.h"

#include <gtest/gtest.h>

#include "engine/toolpath.h"
#include "support/view_fixture.h"
#include "verify/grid/dexel_segments.h"
#include "verify/grid/flip_stock.h"
#include "verify/grid/grid_coords.h"
#include "verify/run/motion_cuts.h"
#include "verify/view/dexel_grid.h"

namespace {

constexpr float kIdentityFrame[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr std::uint32_t kMotion = 7;

// Cuts in a 20 x 20 top view at one pixel a unit: the stock fills
// x, y 2..18 and depths 0..10; the fixture (when added) x 12..18.
class SweepRasterizer : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view = AddView(20, 20, 1.0f, 0.0f, 0.0f);
    motion.number = kMotion;
    ncEngine.currentMotion = &motion;
  }
  void TearDown() override {
    for (pslist* node : tools) FreeSolid(node);
    ViewTest::TearDown();
  }

  void BuildStock(bool withFixture = false) {
    AddBox(kNcSolidStock, 2, 2, 0, withFixture ? 12 : 18, 18, 10);
    if (withFixture) AddBox(kNcSolidFixture, 12, 2, 0, 18, 18, 10);
    ASSERT_TRUE(BuildDexelGrids());
    NcSetEmptyRect(view->dirtyRect);
  }

  // A box tool part of the given kind, its faces owned by its node.
  pslist* ToolBox(std::uint16_t kind, float x0, float y0, float z0, float x1, float y1, float z1) {
    BoxPrimitive box{{x0, y0, z0}, {x1, y1, z1}};
    auto* node = static_cast<pslist*>(std::calloc(1, sizeof(pslist)));
    node->solid = NcCreateBoxSolid(&box);
    node->solidType = kind;
    for (SolidFace* face = node->solid; face != nullptr; face = face->next) face->owner = node;
    tools.push_back(node);
    return node;
  }

  bool Sweep(pslist* a, pslist* b = nullptr) {
    return SweepRasterize(view, 0, 0, 0, 0, 1, 0, kIdentityFrame, a, b, false);
  }

  ViewGraphicsContext* view = nullptr;
  ClMotion motion{};
  std::vector<pslist*> tools;
};

std::uint32_t Motion(std::uint32_t tag) { return DexTagMotion(tag); }
int ClassOf(std::uint16_t code) { return code >> CurrentColorMap.slotShift; }

TEST_F(SweepRasterizer, CutFromAboveLowersTheNearFace) {
  BuildStock();
  ASSERT_TRUE(Sweep(ToolBox(kNcSolidCutting, 5, 5, 4, 10, 10, 20)));
  const Dexblock* s = Cell(view, 8, 7);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->next, nullptr);
  EXPECT_FLOAT_EQ(s->nearDepth, 4.0f);
  EXPECT_EQ(s->nearCode, DexCode(15, 4));
  EXPECT_EQ(s->nearTag, (kMotion << 8) | kDexTagBuilt);
  EXPECT_FLOAT_EQ(s->farDepth, 0.0f);
  EXPECT_EQ(s->farTag, 0u);
  EXPECT_FLOAT_EQ(Cell(view, 5, 7)->nearDepth, 10.0f);  // x = 5 is the tool's left edge
  EXPECT_FLOAT_EQ(Cell(view, 6, 7)->nearDepth, 4.0f);
  EXPECT_FLOAT_EQ(Cell(view, 10, 7)->nearDepth, 4.0f);
  EXPECT_FLOAT_EQ(Cell(view, 11, 7)->nearDepth, 10.0f);
  const std::int16_t dirty[4] = {5, 10, 5, 10};
  EXPECT_TRUE(std::equal(dirty, dirty + 4, view->dirtyRect));
  EXPECT_EQ(ncEngine.errRapidCut + ncEngine.errFixtureCut + ncEngine.errHolderHit + ncEngine.errAboveFlute, 0);
}

TEST_F(SweepRasterizer, CutThroughTheMiddleSplitsTheSegment) {
  BuildStock();
  ASSERT_TRUE(Sweep(ToolBox(kNcSolidCutting, 5, 5, 3, 10, 10, 6)));
  const Dexblock* front = Cell(view, 8, 7);
  ASSERT_NE(front, nullptr);
  const Dexblock* back = front->next;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->next, nullptr);
  EXPECT_FLOAT_EQ(front->nearDepth, 10.0f);
  EXPECT_EQ(front->nearTag, kDexTagBuilt);
  EXPECT_FLOAT_EQ(front->farDepth, 6.0f);
  EXPECT_EQ(Motion(front->farTag), kMotion);
  EXPECT_EQ(ClassOf(front->farCode), 4);
  EXPECT_FLOAT_EQ(back->nearDepth, 3.0f);
  EXPECT_EQ(back->nearTag, (kMotion << 8) | kDexTagBuilt);
  EXPECT_EQ(ClassOf(back->nearCode), 4);
  EXPECT_FLOAT_EQ(back->farDepth, 0.0f);
  EXPECT_EQ(back->farTag, 0u);
}

// The error flags and the class of the new faces by what cuts and what is
// cut.
TEST_F(SweepRasterizer, ErrorCutsRaiseTheirFlags) {
  const struct Case {
    const char* name;
    std::uint16_t kind;
    bool rapid;
    float x0, x1;  // the tool's columns: stock below 12, fixture above
    std::int16_t NcEngineState::*flag;
    int faceClass;
  } cases[] = {
      {"feed cut", kNcSolidCutting, false, 4, 8, nullptr, 4},
      {"rapid cut", kNcSolidCutting, true, 4, 8, &NcEngineState::errRapidCut, 3},
      {"holder", kNcSolidHolder, false, 4, 8, &NcEngineState::errHolderHit, 3},
      {"above flute", kNcSolidAboveFlute, false, 4, 8, &NcEngineState::errAboveFlute, 3},
      {"fixture", kNcSolidCutting, false, 13, 16, &NcEngineState::errFixtureCut, 3},
  };
  std::int16_t NcEngineState::*flags[] = {&NcEngineState::errRapidCut, &NcEngineState::errFixtureCut,
                                         &NcEngineState::errHolderHit, &NcEngineState::errAboveFlute};
  BuildStock(true);
  float floor = 9;
  for (const Case& c : cases) {
    for (auto flag : flags) ncEngine.*flag = 0;
    ncEngine.currentRapid = c.rapid;
    floor -= 1;
    ASSERT_TRUE(Sweep(ToolBox(c.kind, c.x0, 5, floor, c.x1, 10, 20))) << c.name;
    for (auto flag : flags) EXPECT_EQ(ncEngine.*flag, flag == c.flag ? 1 : 0) << c.name;
    EXPECT_EQ(ClassOf(Cell(view, static_cast<int>(c.x0) + 2, 7)->nearCode), c.faceClass) << c.name;
    // Sweeping the air above the new floor again cuts nothing.
    for (auto flag : flags) ncEngine.*flag = 0;
    ASSERT_TRUE(Sweep(ToolBox(c.kind, c.x0, 5, floor + 0.5f, c.x1, 10, 20))) << c.name;
    for (auto flag : flags) EXPECT_EQ(ncEngine.*flag, 0) << c.name;
  }
  // Fixture material stays fixture material once its face was cut.
  ncEngine.currentRapid = 0;
  ASSERT_TRUE(Sweep(ToolBox(kNcSolidCutting, 13, 5, floor - 1, 16, 10, 20)));
  EXPECT_EQ(ncEngine.errFixtureCut, 1);
}

// A sweep is steered by its context alone and gives its errors back in its
// result, leaving the engine's flags to its caller.
TEST_F(SweepRasterizer, ASweepTakesItsContextAndReturnsWhatItFound) {
  BuildStock();
  NcCutContext context;
  NcFillCutContext(context);
  context.rapid = true;  // the engine's own motion is no rapid move
  NcCutResult found;
  ASSERT_TRUE(SweepRasterizeWith(context, found, NcCurrentSweepSettings(context, view), view, 0, 0, 0, 0, 1, 0,
                                 kIdentityFrame, ToolBox(kNcSolidHolder, 4, 5, 6, 8, 10, 20), nullptr, false));
  EXPECT_TRUE(found.rapidCut);
  EXPECT_TRUE(found.holderHit);
  EXPECT_FALSE(found.fixtureCut);
  EXPECT_FALSE(found.aboveFlute);
  EXPECT_EQ(ClassOf(Cell(view, 6, 7)->nearCode), 3);
  EXPECT_EQ(ncEngine.errRapidCut + ncEngine.errFixtureCut + ncEngine.errHolderHit + ncEngine.errAboveFlute, 0);
}

TEST_F(SweepRasterizer, SeparatePairsInOneColumnCutTwoSpans) {
  BuildStock();
  pslist* upper = ToolBox(kNcSolidCutting, 5, 5, 7, 10, 10, 8);
  pslist* lower = ToolBox(kNcSolidCutting, 5, 5, 2, 10, 10, 3);
  ASSERT_TRUE(Sweep(upper, lower));
  EXPECT_EQ(upper->next, nullptr);  // the second list is detached again
  int count = 0;
  for (const Dexblock* s = Cell(view, 8, 7); s != nullptr; s = s->next) ++count;
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Measure(view).volume, 16.0 * 16.0 * 10.0 - 5 * 5 * 2);
}

// Parts side by side along a row, one span a column: each column is cut
// to the bottom of the part over it, and the columns between are not.
TEST_F(SweepRasterizer, PartsSideBySideCutEachColumnToItsOwnPart) {
  BuildStock();
  pslist* left = ToolBox(kNcSolidCutting, 3, 5, 4, 6, 10, 20);
  pslist* right = ToolBox(kNcSolidCutting, 6, 5, 7, 9, 10, 20);
  pslist* apart = ToolBox(kNcSolidCutting, 12, 5, 2, 15, 10, 20);
  right->next = apart;
  const bool swept = Sweep(left, right);
  right->next = nullptr;
  ASSERT_TRUE(swept);
  const struct {
    int column;
    float nearDepth;
  } cells[] = {{3, 10}, {4, 4}, {6, 4}, {7, 7}, {9, 7}, {10, 10}, {12, 10}, {13, 2}, {15, 2}, {16, 10}};
  for (const auto& cell : cells) {
    ASSERT_NE(Cell(view, cell.column, 7), nullptr) << cell.column;
    EXPECT_FLOAT_EQ(Cell(view, cell.column, 7)->nearDepth, cell.nearDepth) << cell.column;
  }
}

TEST_F(SweepRasterizer, ThinSweepsAndTheGridEdgesCutNothing) {
  BuildStock();
  const double before = Measure(view).volume;
  ASSERT_TRUE(Sweep(ToolBox(kNcSolidCutting, 5, 5, 4, 10, 10, 4.00005f)));
  EXPECT_EQ(Measure(view).volume, before);
  // A segment whose near face lies within 0.0001 above the span's far end
  // is behind the span.
  ASSERT_TRUE(Sweep(ToolBox(kNcSolidCutting, 5, 5, 10.00005f, 10, 10, 20)));
  EXPECT_EQ(Measure(view).volume, before);

  // The whole view swept, at any distance: the stock goes, row 0 and
  // column 0 are never touched.
  AddBox(kNcSolidStock, -5, -5, 0, 30, 30, 10);
  FreeDexelGridCells(view);
  ASSERT_TRUE(BuildDexelGrids());
  ASSERT_NE(Cell(view, 1, 1), nullptr);
  ASSERT_TRUE(Sweep(ToolBox(kNcSolidCutting, -1e9f, -1e9f, -1, 1e9f, 1e9f, 30)));
  EXPECT_EQ(Measure(view).cells, 0);
}

TEST_F(SweepRasterizer, ToolImagePassLeavesGridAndFlagsAlone) {
  BuildStock();
  view->toolDrawn = 1;
  ncEngine.currentRapid = 1;
  ncEngine.displayUpdates = 1;
  pslist* tool = ToolBox(kNcSolidHolder, -2.5f, 0, -2.5f, 2.5f, 20, 2.5f);
  ASSERT_TRUE(SweepToolImage(view, 8, 3, 12, 0, 1, 0, tool, nullptr, false));
  EXPECT_EQ(Measure(view).volume, 16.0 * 16.0 * 10.0);
  EXPECT_EQ(ncEngine.errRapidCut + ncEngine.errHolderHit, 0);
  EXPECT_EQ(ncEngine.toolImagePass, 0);
  // The holder shows above the stock in the tool colour of its kind.
  EXPECT_EQ(ClassOf(Pixel(view, 8, 10)), 2);
  EXPECT_EQ(ClassOf(Pixel(view, 14, 10)), 1);
}

TEST_F(SweepRasterizer, SweepsThatMeetNoMaterialRedrawTheCellsAsTheyAre) {
  BuildStock();
  ncEngine.toolImagePass = 1;
  ncEngine.displayUpdates = 1;
  view->toolDrawn = 0;
  const double before = Measure(view).volume;
  // Rows 5..10 swept wholly in front of the stock, rows 11..14 cut.
  pslist* front = ToolBox(kNcSolidCutting, 5, 5, 10.5f, 10, 11, 20);
  pslist* cutting = ToolBox(kNcSolidCutting, 5, 11, 6, 10, 15, 20);
  for (int row = 5; row < 15; ++row) view->bitmap->Row(row)[8] = 0;
  ASSERT_TRUE(Sweep(front, cutting));
  EXPECT_EQ(Measure(view).volume, before - 5 * 4 * 4);
  EXPECT_EQ(Pixel(view, 8, 7), Cell(view, 8, 7)->nearCode);
  EXPECT_EQ(ClassOf(Pixel(view, 8, 7)), 1);
  EXPECT_EQ(ClassOf(Pixel(view, 8, 12)), 4);
}

// Cells holding slabs at depths 8..10, 5..6 and 0..2 swept by a holder
// from z0 to z1: a sweep in the gaps between the slabs changes nothing and
// raises nothing, one that reaches into any slab cuts it.
TEST_F(SweepRasterizer, SweepsBetweenSegmentsCutOnlyWhereTheyReachOne) {
  struct Case {
    float z0, z1;
    double removed;  // depth taken from each swept cell
  };
  const Case cases[] = {
      {2.5f, 4.9f, 0.0},  // between the back and the middle slab
      {6.1f, 7.9f, 0.0},  // between the middle and the front slab
      {1.5f, 4.0f, 0.5},  // into the back slab
      {3.0f, 5.5f, 0.5},  // into the middle slab from behind
      {4.0f, 7.0f, 1.0},  // round the whole middle slab
      {6.5f, 8.5f, 0.5},  // into the front slab from behind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z0);
    AddBox(kNcSolidStock, 2, 2, 8, 18, 18, 10);
    AddBox(kNcSolidStock, 2, 2, 5, 18, 18, 6);
    AddBox(kNcSolidStock, 2, 2, 0, 18, 18, 2);
    FreeDexelGridCells(view);
    ASSERT_TRUE(BuildDexelGrids());
    view->toolDrawn = 0;
    ncEngine.errHolderHit = 0;
    const double before = Measure(view).volume;
    ASSERT_TRUE(Sweep(ToolBox(kNcSolidHolder, 5, 5, c.z0, 10, 10, c.z1)));
    EXPECT_NEAR(Measure(view).volume, before - 5 * 5 * c.removed, 1e-3);
    EXPECT_EQ(ncEngine.errHolderHit != 0, c.removed > 0.0);
    FreeSolidsList();
  }
}

TEST_F(SweepRasterizer, FlippedStockIsCutWhereItsHiddenSegmentsComeToTheFront) {
  // Two slabs in each cell: after the flip the back one is in front, nearer
  // than anything the build saw in front.
  AddBox(kNcSolidStock, 2, 2, 7, 18, 18, 10);
  AddBox(kNcSolidStock, 2, 2, 0, 18, 18, 3);
  ASSERT_TRUE(BuildDexelGrids());
  FlipStock(view);
  view->toolDrawn = 0;
  ASSERT_FLOAT_EQ(Cell(view, 12, 7)->nearDepth, 0.0f);
  const double before = Measure(view).volume;
  // The flipped view places the tool at column 20 - x.
  ASSERT_TRUE(Sweep(ToolBox(kNcSolidCutting, -20, 0, -2, 0, 20, 5)));
  EXPECT_EQ(Measure(view).volume, before - 16 * 16 * 2);
}

TEST_F(SweepRasterizer, RunningOutOfSegmentsFails) {
  BuildStock();
  pslist* tool = ToolBox(kNcSolidCutting, 5, 5, 3, 10, 10, 6);
  NcSetAllocationBudget(0);
  EXPECT_FALSE(Sweep(tool));
  NcSetAllocationBudget(-1);
  EXPECT_TRUE(Sweep(tool));
}

}  // namespace
