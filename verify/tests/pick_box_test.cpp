#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/toolpath.h"
#include "support/view_fixture.h"
#include "verify/pick/pick_selection.h"
#include "verify/view/rubber_band.h"

namespace {

// A 100 x 100 top view at 10 pixels a unit, model (0, 0) at pixel (50, 50).
// Mouse rows count from the top: row r from the bottom is mouse y 100 - r.
class PickBox : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    BuildColorMaps();
    ncEngine.settings.SelectRadius = 3;
    view = AddView(100, 100, 10.0f, 50, 50);
  }

  void Click(int column, int row) {
    PickSolids(view, column, 100 - row, kNcMouseDown);
    PickSolids(view, column, 100 - row, kNcMouseUp);
  }

  void Drag(int column0, int row0, int column1, int row1) {
    RubberBandSelect(view, column0, 100 - row0, kNcMouseDown);
    RubberBandSelect(view, column1, 100 - row1, kNcMouseMove);
    RubberBandSelect(view, column1, 100 - row1, kNcMouseUp);
  }

  // Tool 1 runs (-4, -4) -> (-4, 4) -> (4, 4); tool 2 (4, -4) -> (0, -4).
  static void TwoTools() {
    AppendTestMotion(-4, -4, 0);
    AppendTestMotion(-4, 4, 0);
    AppendTestMotion(4, 4, 0);
    ncEngine.toolpath->next = NcAllocZeroed<ClTool>();
    AppendTestMotion(4, -4, 0);
    AppendTestMotion(0, -4, 0);
    for (ClTool* t = ncEngine.toolpath; t != nullptr; t = t->next)
      for (ClMotion* m = t->firstMotion; m != nullptr; m = m->next) m->active = 1;
  }

  static std::string ActiveFlags() {
    std::string flags;
    for (ClTool* t = ncEngine.toolpath; t != nullptr; t = t->next)
      for (ClMotion* m = t->firstMotion; m != nullptr; m = m->next) flags += m->active ? '1' : '0';
    return flags;
  }

  ViewGraphicsContext* view = nullptr;
};

TEST_F(PickBox, SegmentsMeetTheBoxOnlyWhereTheyCrossIt) {
  struct Case {
    int x0, y0, x1, y1;
    bool meets;
  };
  const Case cases[] = {
      {12, 12, 15, 15, true},  {0, 15, 30, 15, true},  {15, 0, 15, 30, true},  {0, 25, 25, 0, true},
      {20, 20, 40, 40, true},  {0, 0, 30, 5, false},   {0, 45, 45, 0, false},  {25, 0, 25, 30, false},
      {0, 0, 9, 9, false},     {21, 0, 40, 19, false}, {-1000000, 15, 1000000, 15, true},
  };
  SetPickBox(view, 10, 20, 10, 20);
  for (const Case& c : cases) {
    EXPECT_EQ(ClipSegmentToBox(c.x0, c.y0, c.x1, c.y1), c.meets) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    EXPECT_EQ(ClipSegmentToBox(c.x1, c.y1, c.x0, c.y0), c.meets) << "reversed";
  }
}

TEST_F(PickBox, AClickSelectsTheFirstSolidWhoseEdgeItCrosses) {
  pslist* first = AddBox(kNcSolidStock, 0, 0, 0, 2, 2, 1);   // pixels 50 to 70
  pslist* second = AddBox(kNcSolidFixture, 1, 1, 0, 3, 3, 1);  // pixels 60 to 80
  // The first box's edge x = 2 and the second's edge y = 1 meet at (70, 60).
  Click(70, 60);
  EXPECT_TRUE(first->selected);
  EXPECT_FALSE(second->selected);
  // Inside a face, away from every edge, nothing is picked; the earlier
  // selection is dropped.
  Click(55, 55);
  EXPECT_FALSE(first->selected);
  EXPECT_FALSE(second->selected);
  EXPECT_FALSE(ncEngine.toolpathSelected);
  Click(80, 70);
  EXPECT_FALSE(first->selected);
  EXPECT_TRUE(second->selected);
}

TEST_F(PickBox, AClickOnAMotionSelectsTheToolpathUntilTheNextPick) {
  pslist* box = AddBox(kNcSolidStock, 0, 0, 0, 2, 2, 1);
  TwoTools();
  Click(10, 30);  // on (-4, -4) -> (-4, 4)
  EXPECT_TRUE(ncEngine.toolpathSelected);
  EXPECT_FALSE(box->selected);
  Click(70, 60);
  EXPECT_FALSE(ncEngine.toolpathSelected);
  EXPECT_TRUE(box->selected);
  // A click on empty space drops the selection.
  Click(30, 30);
  EXPECT_FALSE(ncEngine.toolpathSelected);
}

TEST_F(PickBox, ARubberBandChoosesTheMotionsWhoseSegmentsItMeets) {
  TwoTools();
  // Round tool 2's first record (4, -4) at (90, 10): only the motion that
  // leaves it is chosen, never the record itself.
  Drag(85, 5, 95, 15);
  EXPECT_EQ(ActiveFlags(), "00001");
  EXPECT_EQ(host.Texts("status").back(), "1 cutter motions have been selected.");
  Drag(5, 5, 95, 95);
  EXPECT_EQ(ActiveFlags(), "01101");
  EXPECT_EQ(host.Texts("status").back(), "3 cutter motions have been selected.");
}

TEST_F(PickBox, ARubberBandThatMeetsNothingOrIsTooSmallLeavesEveryMotionActive) {
  TwoTools();
  Drag(30, 30, 40, 40);
  EXPECT_EQ(ActiveFlags(), "11111");
  EXPECT_EQ(host.Texts("status").back(), "No cutter motions have been selected");
  Drag(85, 5, 95, 15);
  Drag(85, 5, 90, 15);  // 5 pixels wide, below 2 x 3
  EXPECT_EQ(ActiveFlags(), "00001");
  EXPECT_EQ(host.Texts("status").back(), "Box is too small");
}

TEST_F(PickBox, InAFlippedViewTheBandChoosesWhatIsDrawnUnderIt) {
  TwoTools();
  // The segment at x = -4 (column 10) is drawn at column 90 when flipped.
  Drag(85, 40, 95, 60);
  EXPECT_EQ(ActiveFlags(), "11111") << "nothing at column 90 unflipped";
  view->flippedView = 1;
  Drag(85, 40, 95, 60);
  EXPECT_EQ(ActiveFlags(), "01000");
}

TEST_F(PickBox, AZoomedWindowRefusesTheBand) {
  TwoTools();
  view->viewFlags = kViewZoomed;
  Drag(5, 5, 95, 95);
  EXPECT_EQ(ActiveFlags(), "11111");
  EXPECT_EQ(host.Texts("status"), std::vector<std::string>{"The window is zoomed. No tool motion selected."});
}

}  // namespace
