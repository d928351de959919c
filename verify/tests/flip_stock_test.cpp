/*
 * Turns a small view's dexel grid over and back, and checks columns, depths, codes, tags, row
 * limits and the view rectangle. A flip mirrors column c to 40 - c, negates the depths and
 * reverses the order in a chain, since the farthest face becomes the nearest. One segment is
 * marked before the first flip, so that its faces can be followed to the mirrored cell.
 */
#include "verify/grid/flip_stock.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "support/view_fixture.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/dexel_grid.h"

namespace {

using FlipStockTest = ViewTest;

// Every segment of a view's grid: column, row, depths, codes and tags.
using SegmentRecord = std::tuple<int, int, float, float, int, int, std::uint32_t, std::uint32_t>;

// Walks rows, then columns, then front to back, so comparing two results also compares the order
// within the chains.
std::vector<SegmentRecord> Segments(ViewGraphicsContext* view) {
  std::vector<SegmentRecord> segments;
  for (int row = 0; row < view->gridHeight; ++row)
    for (int column = 0; column < view->gridWidth; ++column)
      for (const Dexblock* s = view->cells[row * view->gridWidth + column]; s != nullptr; s = s->next)
        segments.emplace_back(column, row, s->nearDepth, s->farDepth, s->nearCode, s->farCode, s->nearTag,
                              s->farTag);
  return segments;
}

TEST_F(FlipStockTest, MirrorsColumnsAndDepthsAndTwiceRestoresTheGrid) {
  ViewGraphicsContext* view = AddView(40, 20, 1.0f, 20, 10);
  AddBox(kNcSolidStock, -15, -5, 0, -5, 5, 8);
  AddBox(kNcSolidStock, -15, -5, 12, -5, 5, 20);  // a second segment behind a gap
  ASSERT_TRUE(BuildDexelGrids());
  Dexblock* probe = Cell(view, 8, 10);
  ASSERT_NE(probe, nullptr);
  ASSERT_NE(probe->next, nullptr);
  probe->nearTag = DexTagWithMotion(kDexTagBuilt, 7);
  probe->farCode = DexCode(2, 5);
  probe->farTag = DexTagWithMotion(0x10, 9);
  const float probeFar = probe->farDepth;
  const std::vector<SegmentRecord> before = Segments(view);
  const std::int16_t extent[4] = {view->viewRect[0], view->viewRect[1], view->viewRect[2], view->viewRect[3]};
  const float far = view->rowFarDepth[10], near = view->rowNearDepth[10];

  FlipStock(view);
  EXPECT_EQ(view->flippedView, 1);
  EXPECT_EQ(view->viewRect[0], 40 - extent[1]);
  EXPECT_EQ(view->viewRect[1], 40 - extent[0]);
  EXPECT_EQ(Cell(view, 8, 10), nullptr);
  const Dexblock* front = Cell(view, 32, 10);
  ASSERT_NE(front, nullptr);
  ASSERT_NE(front->next, nullptr);
  // The boxes at 20 to 12 and 8 to 0 turn into -12 to -20 and 0 to -8, which puts the former front
  // one second.
  const Dexblock* back = front->next;  // the old front segment, turned
  EXPECT_FLOAT_EQ(back->nearDepth, -probeFar);
  EXPECT_EQ(back->nearCode, DexCode(2, 5));
  // Motion numbers change sides with the faces, but the low tag bits stay: near keeps kDexTagBuilt
  // and gets 9, far keeps 0x10 and gets 7.
  EXPECT_EQ(back->nearTag, DexTagWithMotion(kDexTagBuilt, 9));
  EXPECT_EQ(back->farTag, DexTagWithMotion(0x10, 7));
  EXPECT_GT(front->nearDepth, back->nearDepth);
  EXPECT_EQ(view->rowFarDepth[10], -near);
  EXPECT_EQ(view->rowNearDepth[10], -far);
  EXPECT_EQ(Pixel(view, 32, 10), front->nearCode);

  FlipStock(view);
  EXPECT_EQ(view->flippedView, 0);
  // Exact equality can hold here because negating a float loses nothing.
  EXPECT_EQ(Segments(view), before);
  EXPECT_EQ(std::vector<std::int16_t>(view->viewRect, view->viewRect + 4),
            std::vector<std::int16_t>(extent, extent + 4));
}

}  // namespace
