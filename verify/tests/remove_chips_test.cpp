#include "verify/view/remove_chips.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/node_pools.h"
#include "resources/string_table.h"
#include "support/view_fixture.h"
#include "verify/grid/dexel_segments.h"

namespace {

// An 8 x 6 grid laid out by hand, rows counted from the bottom:
//
//   row 4   . . . . P . . .     P part joined only diagonally
//   row 3   . # # # . . . .     # the part, z 10 down to 0; under (2, 2)
//   row 2   . # # # F S . .       a chip from z -5 to -8 as well
//   row 1   . # # # . . C .     F fixture; S stock beyond it, joined to
//   row 0   . . . . . . . .       the chip C only
class RemoveChipsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view = AddView(8, 6, 1.0f, 0, 0);
    for (int column = 1; column <= 3; ++column)
      for (int row = 1; row <= 3; ++row) Put(column, row, 10, 0);
    Put(4, 4, 10, 0);
    Put(2, 2, -5, -8);
    Put(4, 2, 10, 0, true);
    Put(5, 2, 10, 0);
    Put(6, 1, 10, 0);
    view->viewRect[0] = 0, view->viewRect[1] = 7, view->viewRect[2] = 0, view->viewRect[3] = 5;
  }

  // Appends a segment behind those of the cell.
  void Put(int column, int row, float nearDepth, float farDepth, bool fixture = false) {
    const int materialClass = fixture ? kDexClassFixture : kDexClassStock;
    DexAppendSegment(view->cells.ToFill(column, row),
                     {nullptr, DexCode(8, materialClass), DexCode(8, materialClass), nearDepth, farDepth,
                      kDexTagBuilt | (fixture ? kDexTagFixture : 0u), 0});
  }

  int Segments(int column, int row) const {
    int count = 0;
    for (const Dexblock* s = Cell(view, column, row); s != nullptr; s = s->next) ++count;
    return count;
  }

  bool AnyMarked() const {
    for (const Dexblock* chain : view->cells)
      for (const Dexblock* s = chain; s != nullptr; s = s->next)
        if (s->nearTag & kDexTagKept) return true;
    return false;
  }

  ViewGraphicsContext* view = nullptr;
};

// Diagonal neighbours join; a piece below the part in its own cells, stock
// reached only across the fixture, and loose chips go; fixtures stay.
TEST_F(RemoveChipsTest, KeepsThePieceJoinedToThePick) {
  EXPECT_EQ(RemoveChips(view, 2, 2), 0);
  const struct {
    int column, row, segments;
  } cells[] = {{2, 2, 1}, {1, 1, 1}, {3, 3, 1}, {4, 4, 1}, {4, 2, 1}, {5, 2, 0}, {6, 1, 0}};
  for (const auto& c : cells) EXPECT_EQ(Segments(c.column, c.row), c.segments) << c.column << "," << c.row;
  EXPECT_FALSE(AnyMarked());
  const std::int16_t rect[4] = {1, 4, 1, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(view->viewRect[i], rect[i]) << i;
  EXPECT_EQ(host.Texts("status").back(), LookupString(IDS_CHIPS_REMOVED));
  // Nothing loose is left: a second removal says so.
  EXPECT_EQ(RemoveChips(view, 2, 2), 0);
  EXPECT_EQ(host.Texts("status").back(), LookupString(IDS_NO_CHIPS_REMOVED));
  EXPECT_EQ(Segments(2, 2), 1);
}

// Each refusal says why and leaves the grid alone.
TEST_F(RemoveChipsTest, Refusals) {
  const struct {
    const char* name;
    std::uint32_t flags;
    int column, row;
    unsigned message;
  } cases[] = {
      {"turned", kViewTiltedX, 2, 2, IDS_RESET_WINDOW_BEFORE_CHIPS},
      {"zoomed", kViewZoomed, 2, 2, IDS_RESET_WINDOW_BEFORE_CHIPS},
      {"empty cell", kViewTranslucent, 0, 0, IDS_NO_MATERIAL_AT_LOCATION},
      {"fixture only", 0, 4, 2, IDS_NO_MATERIAL_AT_LOCATION},
      {"outside", 0, 8, 6, IDS_NO_MATERIAL_AT_LOCATION},
  };
  for (const auto& c : cases) {
    view->viewFlags = c.flags;
    RemoveChips(view, c.column, c.row);
    EXPECT_EQ(host.Texts("status").back(), LookupString(c.message)) << c.name;
    EXPECT_EQ(Segments(6, 1), 1) << c.name;
  }
  RemoveChips(nullptr, 2, 2);
  EXPECT_EQ(host.Texts("status").back(), LookupString(IDS_SELECT_SOLID_FIRST));
}

// Without memory for the fill the grid stays whole and unmarked.
TEST_F(RemoveChipsTest, OutOfMemoryKeepsEverything) {
  NcSetAllocationBudget(0);
  RemoveChips(view, 2, 2);
  NcSetAllocationBudget(-1);
  EXPECT_EQ(Segments(6, 1), 1);
  EXPECT_EQ(Segments(2, 2), 2);
  EXPECT_FALSE(AnyMarked());
  EXPECT_EQ(host.Texts("status").back(), LookupString(IDS_CLEANING_UP));
}

TEST_F(RemoveChipsTest, RemoveFixturesTakesOnlyFixtures) {
  RemoveFixtures(view);
  EXPECT_EQ(Segments(4, 2), 0);
  EXPECT_EQ(Segments(5, 2), 1);
  EXPECT_EQ(Segments(2, 2), 2);
}

// A grid without material leaves the empty rectangle.
TEST_F(RemoveChipsTest, EmptyGridRectangle) {
  FreeDexelGridCells(view);
  RecomputeViewRect(view);
  const std::int16_t rect[4] = {8, 0, 6, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(view->viewRect[i], rect[i]) << i;
}

}  // namespace
