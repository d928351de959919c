/*
 * Builds grids for two views from a stock and a fixture box, then checks that ClearSolidsAndWindow
 * empties the solid and view lists and leaves the views without cells or bitmap.
 */
#include <gtest/gtest.h>

#include "engine/solids_list.h"
#include "support/view_fixture.h"
#include "verify/view/dexel_grid.h"
#include "verify/view/view_images.h"

namespace {

using FreeSolids = ViewTest;

TEST_F(FreeSolids, ClearSolidsAndWindowEmptiesBothLists) {
  ViewGraphicsContext* first = AddView(20, 20, 1.0f, 0.0f, 0.0f);
  ViewGraphicsContext* second = AddView(20, 20, 1.0f, 0.0f, 0.0f);
  AddBox(kNcSolidStock, 2, 2, 0, 10, 10, 4);
  AddBox(kNcSolidFixture, 2, 2, 4, 10, 10, 6);
  ASSERT_TRUE(BuildDexelGrids());
  ASSERT_NE(Cell(first, 5, 5), nullptr);

  ClearSolidsAndWindow();
  EXPECT_EQ(ncEngine.solids, nullptr);
  EXPECT_EQ(ncEngine.viewList, nullptr);
  // The views are off the list but still exist, so their fields can be read.
  for (ViewGraphicsContext* view : {first, second}) {
    EXPECT_TRUE(view->cells.empty());
    EXPECT_EQ(view->bitmap, nullptr);
  }
}

}  // namespace
