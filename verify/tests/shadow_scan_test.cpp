#include "verify/view/shadow_scan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/dexblock.h"
#include "engine/node_pools.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/view_images.h"

namespace {

// A 20 x 20 grid whose cell (5, 5) holds a segment from depth 0 to 1.
class ShadowScanTest : public ::testing::Test {
 protected:
  ViewGraphicsContext view;

  void SetUp() override {
    SizeViewGrid(&view, 20, 20);
    const std::int16_t rect[4] = {0, 19, 0, 19};
    std::copy(rect, rect + 4, view.viewRect);
    Put(5, 5, 1, 0);
  }
  void TearDown() override { FreeDexelGridCells(&view); }
  void Put(int column, int row, float nearDepth, float farDepth) {
    Dexblock* segment = DexLinkAfter(view.cells.ToFill(column, row), nullptr);
    ASSERT_NE(segment, nullptr);
    *segment = Dexblock{segment->next, 0, 0, nearDepth, farDepth, 0, 0};
  }
  void Light(float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    view.light[0] = x / length, view.light[1] = y / length, view.light[2] = z / length;
  }
};

TEST_F(ShadowScanTest, RaysTowardTheLightMeetMaterial) {
  struct Case {
    float light[3];
    int column, row;
    float nearDepth, farDepth;
    bool shadow;
  } cases[] = {
      {{1, 0, 0.1f}, 8, 5, 10, 0, true},        // rises 0.1 a cell: 1.3 at the obstacle
      {{1, 0, 0.1f}, 8, 5, 1.2f, 0, false},     // the ray passes above it
      {{1, 0, 0.1f}, 8, 5, 10, 2, false},       // and below a floating one
      {{-1, 0, 0.1f}, 2, 5, 10, 0, true},       // toward the left
      {{-1, 0, 0.1f}, 8, 5, 10, 0, false},      // behind the cell
      {{1, 0.5f, 0.1f}, 9, 7, 10, 0, true},     // half a row per column
      {{0.5f, -1, 0.1f}, 7, 1, 10, 0, true},    // rows dominant, downward
      {{1, 0, 0.1f}, 18, 5, 10, 0, false},      // beyond the last examined cell
      {{0, 0, 1}, 5, 5, 10, 0, false},          // light from straight above
  };
  for (const Case& c : cases) {
    SetUp();
    Light(c.light[0], c.light[1], c.light[2]);
    Put(c.column, c.row, c.nearDepth, c.farDepth);
    EXPECT_EQ(ScanTiltedView(&view, 5, 5), c.shadow) << c.column << "," << c.row;
  }
}

TEST_F(ShadowScanTest, CellsNearTheRectangleEdgeOrEmptyCastNone) {
  Light(1, 0, 0.1f);
  Put(7, 5, 10, 0);
  EXPECT_TRUE(ScanTiltedView(&view, 5, 5));
  view.viewRect[1] = 7;  // one step left before the edge
  EXPECT_FALSE(ScanTiltedView(&view, 5, 5));
  view.viewRect[1] = 19;
  EXPECT_FALSE(ScanTiltedView(&view, 4, 5));  // no material in the cell itself
}

}  // namespace
