/*
 * Checks the text shown for a picked grid cell: the fixture puts one cut segment in a small view
 * and points the marker at it, and the tests compare the three strings formatted from that shared
 * engine state. Each test then alters the tool, view or marker in place, so its later checks build
 * on the earlier changes.
 */
#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "engine/toolpath.h"
#include "support/view_fixture.h"
#include "verify/grid/dexel_segments.h"
#include "verify/pick/pick_info.h"

namespace {

class PickInfo : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view = AddView(10, 10, 1.0f, 0, 0);
    ClMotion* start = AppendTestMotion(0, 0, 5);
    ClMotion* end = AppendTestMotion(1.5f, 2.25f, -3);
    // The cell's tag carries 7, the number of the motion's start record; the expected texts come
    // from the record after it, which is why only that one gets a clId.
    start->number = 7;
    end->number = 8;
    end->clId = 21;
    ClTool* tool = ncEngine.toolpath;
    tool->cutter = NcAllocZeroed<ClCutter>();
    *tool->cutter = ClCutter{8, 8, 1, 3, 1, 0, 0, 20, 20, 0, 0, 0, kClCutterApt};
    // The picked cell (3, 4): its top face was cut by motion 7.
    DexAppendSegment(view->cells.ToFill(3, 4),
                     Dexblock{nullptr, 16 * 4, 16 * 4, 5.0f, 1.0f, DexTagWithMotion(kDexTagBuilt, 7), 0});
    ncEngine.markerWindow = view;
    ncEngine.markerX = 3;
    // Marker rows count from the top, so grid row 4 of 10 becomes 5.
    ncEngine.markerY = 10 - 1 - 4;
  }

  ViewGraphicsContext* view = nullptr;
};

TEST_F(PickInfo, NamesTheEndRecordAndTheToolOfTheMotionThatCutTheCell) {
  const NcPickInfo info = FormatPickInfo();
  EXPECT_EQ(info.gotoText, "GOTO  /   1.5000   2.2500  -3.0000 $           0.0000   0.0000   1.0000");
  EXPECT_EQ(info.clIdText, "21");
  EXPECT_EQ(info.toolText,
            "Milling tool Apt7:  8.0000   1.0000   3.0000   1.0000   0.0000    0.0000    20.0000 ");
  // With turningInsert set, the cutter's kind selects the wording, and 9 falls through to the
  // unknown text.
  ncEngine.toolpath->turningInsert = 1;
  ncEngine.toolpath->cutter->kind = kClInsertCircle;
  ncEngine.toolpath->cutter->inscribedCircle = 0.5f;
  EXPECT_EQ(FormatPickInfo().toolText, "Turning tool Circle: 0.5000  ");
  ncEngine.toolpath->cutter->kind = 9;
  EXPECT_EQ(FormatPickInfo().toolText, "Unknown turning tool");
}

TEST_F(PickInfo, AMissOrATurnedViewGivesBlanks) {
  const NcPickInfo blank{" ", " ", " "};
  auto same = [](const NcPickInfo& a, const NcPickInfo& b) {
    return a.gotoText == b.gotoText && a.clIdText == b.clIdText && a.toolText == b.toolText;
  };
  // The marker is still on the cut cell here, so the tilt alone causes the blanks.
  view->viewFlags = kViewTiltedX;
  EXPECT_TRUE(same(FormatPickInfo(), blank));
  view->viewFlags = 0;
  ncEngine.markerX = 2;  // an empty cell
  EXPECT_TRUE(same(FormatPickInfo(), blank));
  ncEngine.markerX = 40;  // outside the grid
  EXPECT_TRUE(same(FormatPickInfo(), blank));
  // Without an exact surface under the marker, nothing is picked.
  EXPECT_FALSE(PickStockPoint());
  EXPECT_EQ(ncEngine.markerWindow, nullptr);
}

}  // namespace
