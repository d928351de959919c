#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "graphics/pixel_image.h"
#include "support/run_fixture.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/section_clip.h"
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

// With the continuous tool display the cut draws the cells it passes
// itself, and nothing renders them again: a sectioned or translucent view
// must show after a run what a full render of it shows, but where the
// tool's last image (the whole last motion's, which a render draws at the
// tool's end only) shows the tool.
struct PictureCase {
  const char* caption;
  std::uint32_t flags;
  float aboutX, aboutY;
  bool toolShown;
};

class ContinuousToolPicture : public RunTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    BuildColorMaps();
    const PictureCase& c = GetParam();
    TurnView(top, c.aboutX, c.aboutY);
    std::copy(top->viewMatrix, top->viewMatrix + 16, top->savedViewMatrix);
    // A pocket floor at z 6 that runs out through the section plane, which
    // keeps x + 4/3 z < 38.3: the floor beyond x 30.3 and the top beyond
    // x 25 are cut away. The last motion plunges beyond the plane, where
    // the section shows the tool that the stock would hide.
    Load({"BOX/25,20,5,30,20,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/15,20,20", "2 GOTO/15,20,6", "3 GOTO/35,20,6",
          "4 GOTO/35,26,6", "5 GOTO/20,26,6", "6 GOTO/33,26,2"});
    UseStandardTool();
    ncSectionPlane = {{25, 20, 10}, {0.6f, 0, 0.8f}};
    top->axesShown = 0;
    top->toolShown = top->toolDrawn = c.toolShown ? 1 : 0;
    top->viewFlags = c.flags;
    ncEngine.continuousTool = 1;
    ncEngine.solidTool = 1;
  }
  void TearDown() override {
    ncEngine.continuousTool = 0;
    ncEngine.solidTool = 0;
    ncSectionPlane = NcSectionPlane{};
    RunTest::TearDown();
  }

  // Whether a pixel shows the tool's last image: a cell under it in the
  // tool's colours (the cutting part's or the others').
  bool ShowsTool(int column, int row, int code) const {
    const int toolClass = code >> CurrentColorMap.slotShift;
    return top->toolShown && row >= top->toolFirstRow && row <= top->toolLastRow &&
           column >= top->toolFirstColumn[row] && column <= top->toolLastColumn[row] &&
           (toolClass == kDexClassTool || toolClass == kDexClassFixture);
  }
};

TEST_P(ContinuousToolPicture, AfterARunTheViewShowsWhatARenderShows) {
  NcSimMode();
  Run();
  std::vector<int> run(top->gridWidth * top->gridHeight);
  for (int row = 0; row < top->gridHeight; ++row)
    for (int column = 0; column < top->gridWidth; ++column) run[row * top->gridWidth + column] = Pixel(top, column, row);
  DrawStockImage(top, false, false, false, 0, 0, 0, 0);
  int differing = 0;
  for (int row = 0; row < top->gridHeight; ++row)
    for (int column = 0; column < top->gridWidth; ++column) {
      const int shown = run[row * top->gridWidth + column];
      if (shown != Pixel(top, column, row) && !ShowsTool(column, row, shown)) ++differing;
    }
  EXPECT_EQ(differing, 0);
}

const PictureCase kPictureCases[] = {
    {"section_top_tool_hidden", kViewSection, 0, 0, false},
    {"section_top_tool_shown", kViewSection, 0, 0, true},
    {"section_turned_tool_hidden", kViewSection, -30, 20, false},
    {"section_turned_tool_shown", kViewSection, -30, 20, true},
    {"translucent_turned_tool_hidden", kViewTranslucent, -30, 20, false},
    {"translucent_turned_tool_shown", kViewTranslucent, -30, 20, true},
    {"translucent_section_turned_tool_shown", kViewSection | kViewTranslucent, -30, 20, true},
};

INSTANTIATE_TEST_SUITE_P(Displays, ContinuousToolPicture, ::testing::ValuesIn(kPictureCases),
                         [](const auto& info) { return std::string(info.param.caption); });

}  // namespace
