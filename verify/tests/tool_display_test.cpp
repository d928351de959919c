#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "graphics/pixel_image.h"
#include "support/run_fixture.h"
#include "verify/view/tool_display.h"
#include "verify/view/view_images.h"

namespace {

class ToolDisplay : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    BuildColorMaps();
    Load({"BOX/20,15,5,40,30,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/30,30,12", "2 GOTO/40,30,12",
          "3 GOTO/50,30,12,0.5,0,0.866"});
    UseStandardTool();
    top->axesShown = 0;
    NcSimMode();
  }

  std::vector<std::uint8_t> Image() const {
    return {top->bitmap->Bits(), top->bitmap->Bits() + top->bitmap->ImageSize()};
  }
};

TEST_F(ToolDisplay, TheWireFrameIsDrawnOnlyWhereTheToolIsShownAndErasedFromTheGrid) {
  DrawStockImage(top, false, false, false, 0, 0, 0, 0);
  const std::vector<std::uint8_t> plain = Image();
  DrawCutter(ncEngine.currentMotion, nullptr);
  EXPECT_EQ(Image(), plain) << "the tool is not shown";
  top->toolShown = 1;
  DrawCutter(ncEngine.currentMotion, nullptr);
  const std::vector<std::uint8_t> framed = Image();
  EXPECT_NE(framed, plain);
  // The tip (30, 30) is at pixel (140, 140); the frame's edge of radius 4
  // passes 16 pixels to either side.
  EXPECT_NE(Pixel(top, 156, 140), Pixel(top, 20, 20));
  DrawCutterInWindow(ncEngine.currentMotion, nullptr);
  EXPECT_EQ(Image(), plain);
}

// Each wire frame is erased from the cells it covered, so a tool moved
// from motion to motion leaves no trail, its axis tilted or not, and at
// the view's edge.
TEST_F(ToolDisplay, AMovingWireFrameLeavesNoTrail) {
  top->toolShown = 1;
  DrawStockImage(top, false, false, false, 0, 0, 0, 0);
  const std::vector<std::uint8_t> plain = Image();
  std::vector<ClMotion*> motions;
  for (ClMotion* motion = ncEngine.currentMotion; motion != nullptr; motion = motion->next) motions.push_back(motion);
  ASSERT_EQ(motions.size(), 3u);
  std::vector<std::vector<std::uint8_t>> alone;
  for (ClMotion* motion : motions) {
    DrawCutter(motion, nullptr);
    alone.push_back(Image());
    DrawCutterInWindow(motion, nullptr);
    ASSERT_EQ(Image(), plain) << motion->clId;
  }
  for (std::size_t i = 0; i < motions.size(); ++i) {
    DrawCutter(motions[i], nullptr);
    EXPECT_EQ(Image(), alone[i]) << motions[i]->clId;
  }
}

TEST_F(ToolDisplay, AFullRenderDrawsTheToolImageWhenShown) {
  DrawStockImage(top, false, false, true, 0, 0, 0, 0);
  const std::vector<std::uint8_t> plain = Image();
  top->toolShown = 1;
  DrawStockImage(top, false, false, true, 0, 0, 0, 0);
  EXPECT_NE(Image(), plain);
  EXPECT_EQ(top->lastToolTip[0], 30.0);
  // A zoomed window shows no tool image.
  top->viewFlags = kViewZoomed;
  DrawStockImage(top, false, false, true, 0, 0, 0, 0);
  EXPECT_EQ(Image(), plain);
}

}  // namespace
