#include "verify/view/view_flags.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/view_fixture.h"
#include "verify/view/dexel_grid.h"

namespace {

using ViewFlagsTest = ViewTest;

std::vector<int> ImagePixels(ViewGraphicsContext* view) {
  std::vector<int> pixels;
  for (int row = 0; row < view->gridHeight; ++row)
    for (int column = 0; column < view->gridWidth; ++column) pixels.push_back(view->bitmap->Row(row)[column]);
  return pixels;
}

// Each display switch re-renders the view; toggling it twice restores the
// flags and the image.
TEST_F(ViewFlagsTest, ToggleTwiceRestoresFlagsAndImage) {
  ViewGraphicsContext* view = AddView(60, 40, 2.0f, 30, 20);
  TurnView(view, 35.264f, 45.0f);
  AddBox(kNcSolidStock, -8, -5, -4, 8, 5, 4);
  ASSERT_TRUE(BuildDexelGrids());
  view->tiltX = 30;  // shown only while its flag is on
  DrawStockImage(view, false, false, true, 0, 0, 0, 0);
  const std::vector<int> plain = ImagePixels(view);
  for (std::uint32_t mask : {std::uint32_t{kViewEnhanced}, std::uint32_t{kViewTiltedX}}) {
    ToggleViewFlag(view, mask);
    EXPECT_EQ(view->viewFlags, mask);
    EXPECT_NE(ImagePixels(view), plain) << mask;
    ToggleViewFlag(view, mask);
    EXPECT_EQ(view->viewFlags, 0u) << mask;
    EXPECT_EQ(ImagePixels(view), plain) << mask;
  }
}

}  // namespace
