#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/toolpath.h"
#include "graphics/color_map.h"
#include "support/run_fixture.h"
#include "verify/cut/verdict_model.h"
#include "verify/run/accurate_zoom.h"
#include "verify/run/motion_display.h"
#include "verify/run/run_control.h"
#include "verify/view/rubber_band.h"

namespace {

// Makes an off-screen zoom window of 200 x 100 cells; Escape arrives at
// the first message pump when asked.
class ZoomHost : public RecordingHost {
 public:
  ViewGraphicsContext* NcPrepareZoomView() override {
    if (zoom == nullptr) {
      zoom = std::make_unique<ViewGraphicsContext>();
      SizeViewGrid(zoom.get(), 200, 100);
      zoom->memoryContext = CreateMemoryContext();
      zoom->bitmap = CreateWindowBitmap(zoom.get(), 200, 100);
      zoom->previousBitmap = SelectBitmap(zoom->memoryContext, zoom->bitmap);
      zoom->toolDrawn = 0;
    }
    ++prepared;
    return zoom.get();
  }
  void PumpMessagesDuringZoom() override {
    ++pumps;
    if (escapeAtFirstPump) InterruptProcessing();
  }

  std::unique_ptr<ViewGraphicsContext> zoom;
  int prepared = 0;
  int pumps = 0;
  bool escapeAtFirstPump = false;
};

// Two tools plunge into the stock, the first at (24, 20), the second at
// (36, 25) and (38, 26): pixels (116, 100), (164, 120) and (172, 124) of
// the top view.
const std::vector<std::string> kTwoPlunges = {
    "BOX/20,15,5,40,30,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/24,20,40", "2 GOTO/24,20,8",
    "3 GOTO/24,20,40",      "CUTTER/8,0,0,0,0,0,30", "4 GOTO/36,25,40", "5 GOTO/36,25,8",
    "6 GOTO/36,25,40",      "7 GOTO/38,26,40",       "8 GOTO/38,26,8"};

class AccurateZoom : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    BuildColorMaps();
    SetNcHost(&zoomHost);
    ncEngine.settings.SelectRadius = 3;
    top->pickRectangle = 1;
    Load(kTwoPlunges);
  }

  // The program's run in the top view, from cut colour 3; with
  // changeColor the second tool cuts in colour 4.
  void RunMain(bool changeColor) {
    ncEngine.changeColorWithTool = changeColor;
    ChooseCutColor(3);
    ncEngine.continueFlag = 0;
    NcSimMode();
    Run();
  }

  void TearDown() override {
    ChooseCutColor(1);
    if (zoomHost.zoom != nullptr) DestroyWindowContext(zoomHost.zoom.get());
    RunTest::TearDown();
  }

  // Drags the zoom box over columns 150 to 180 and rows 105 to 135.
  void ZoomOntoTheSecondPlunge() {
    SelectZoomPath(top, 150, 160 - 135, kNcMouseDown);
    SelectZoomPath(top, 180, 160 - 105, kNcMouseMove);
    SelectZoomPath(top, 180, 160 - 105, kNcMouseUp);
  }

  static const ClMotion* Record(std::int32_t clId) {
    for (const ClTool* t = ncEngine.toolpath; t != nullptr; t = t->next)
      for (const ClMotion* m = t->firstMotion; m != nullptr; m = m->next)
        if (m->clId == clId) return m;
    return nullptr;
  }

  // Colour slot of the faces each motion cut in a view, by motion number.
  static std::map<std::uint32_t, std::set<int>> CutSlots(const ViewGraphicsContext* view) {
    std::map<std::uint32_t, std::set<int>> slots;
    for (const Dexblock* cell : view->cells)
      for (const Dexblock* s = cell; s != nullptr; s = s->next)
        if (DexTagMotion(s->nearTag) != 0)
          slots[DexTagMotion(s->nearTag)].insert((s->nearCode & CurrentColorMap.slotMask) >> CurrentColorMap.slotShift);
    return slots;
  }

  ZoomHost zoomHost;
};

class ZoomColour : public AccurateZoom, public ::testing::WithParamInterface<bool> {};

TEST_P(ZoomColour, RunsOnlyTheMotionsUnderTheBoxInTheRunsColourAndRestoresTheMainViews) {
  RunMain(GetParam());
  const auto mainSlots = CutSlots(top);
  // Faces carry the number of the record that starts their motion.
  const std::uint32_t first = Record(1)->number, second = Record(4)->number;
  ASSERT_EQ(mainSlots.count(first), 1u);
  ASSERT_EQ(mainSlots.count(second), 1u);
  const ClMotion* shownMotion = ncEngine.currentMotion;
  const ClTool* shownTool = ncEngine.currentTool;
  ASSERT_NE(TheVerdictModel(), nullptr);
  const auto modelSlots = CutSlots(&TheVerdictModel()->grids[0]);
  ASSERT_EQ(modelSlots.count(first), 1u);

  ZoomOntoTheSecondPlunge();
  ASSERT_EQ(zoomHost.prepared, 1);
  const auto zoomSlots = CutSlots(zoomHost.zoom.get());
  EXPECT_EQ(zoomSlots.count(first), 0u) << "the first plunge is outside the box";
  ASSERT_EQ(zoomSlots.count(second), 1u);
  EXPECT_EQ(zoomSlots.count(Record(7)->number), 1u);
  // The zoom cuts in the colour the run gave the second tool.
  EXPECT_EQ(zoomSlots.at(second), mainSlots.at(second));
  // Four times finer: the box's 30 rows fill 100.
  EXPECT_NEAR(zoomHost.zoom->viewScale, kScale * (160.0f / 30.0f) * std::min(200.0f / 240.0f, 100.0f / 160.0f), 1e-4);

  EXPECT_EQ(ncEngine.viewList, top);
  // The run's verdict model comes back as the run left it: the zoom's
  // cuts went to a model of its own.
  ASSERT_NE(TheVerdictModel(), nullptr);
  EXPECT_EQ(CutSlots(&TheVerdictModel()->grids[0]), modelSlots);
  EXPECT_EQ(ncEngine.zoomList, zoomHost.zoom.get());
  EXPECT_FALSE(ncEngine.zoomPass);
  EXPECT_FALSE(ncEngine.continueFlag);
  EXPECT_EQ(ncEngine.currentMotion, shownMotion);
  EXPECT_EQ(ncEngine.currentTool, shownTool);
  EXPECT_EQ(ncEngine.cutColorIndex, GetParam() ? 4 : 3);
  for (const ClTool* t = ncEngine.toolpath; t != nullptr; t = t->next)
    for (const ClMotion* m = t->firstMotion; m != nullptr; m = m->next) EXPECT_TRUE(m->active);
  EXPECT_EQ(LogLinesStarting("Start zoom path selection: ").size(), 1u);
  EXPECT_EQ(LogLinesStarting("End NcSimMode: ").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ChangeColorWithTool, ZoomColour, ::testing::Bool());

TEST_F(AccurateZoom, EscapeEndsTheZoomRunAndRestoresTheMainViews) {
  RunMain(true);
  const std::uint32_t second = Record(4)->number, third = Record(7)->number;
  const ClMotion* shownMotion = ncEngine.currentMotion;
  zoomHost.escapeAtFirstPump = true;
  ZoomOntoTheSecondPlunge();
  EXPECT_EQ(zoomHost.pumps, 1);
  // The zoom ran one motion before Escape arrived.
  EXPECT_EQ(CutSlots(zoomHost.zoom.get()).count(second), 1u);
  EXPECT_EQ(CutSlots(zoomHost.zoom.get()).count(third), 0u);
  EXPECT_EQ(ncEngine.viewList, top);
  EXPECT_FALSE(ncEngine.zoomPass);
  EXPECT_FALSE(ncEngine.running);
  EXPECT_EQ(ncEngine.currentMotion, shownMotion);
  for (const ClTool* t = ncEngine.toolpath; t != nullptr; t = t->next)
    for (const ClMotion* m = t->firstMotion; m != nullptr; m = m->next) EXPECT_TRUE(m->active);
}

TEST_F(AccurateZoom, TheZoomRunWritesNoFilesOfItsOwn) {
  RunMain(true);
  const std::string wip = ::testing::TempDir() + "kolbrane-zoom-end-" + std::to_string(getpid()) + ".wip";
  std::remove(wip.c_str());
  ncEngine.writeWipAtEnd = 1;
  ncEngine.wipAtEndName = wip;
  ncEngine.writeImageAtToolChange = 1;
  const double mainVolume = ncVolumeInfo.current;
  ASSERT_GT(mainVolume, 0.0);
  ZoomOntoTheSecondPlunge();
  EXPECT_FALSE(std::filesystem::exists(wip));
  EXPECT_TRUE(zoomHost.Texts("bitmaps").empty());
  EXPECT_TRUE(ncEngine.writeWipAtEnd);
  EXPECT_TRUE(ncEngine.writeImageAtToolChange);
  // The volume figures stay those of the main view.
  EXPECT_DOUBLE_EQ(ncVolumeInfo.current, mainVolume);
}

TEST_F(AccurateZoom, ASmallBoxOrOneWithoutMotionsRunsNothing) {
  RunMain(true);
  SelectZoomPath(top, 150, 30, kNcMouseDown);
  SelectZoomPath(top, 155, 60, kNcMouseUp);
  EXPECT_EQ(zoomHost.Texts("status").back(), "Box is too small");
  SelectZoomPath(top, 2, 2, kNcMouseDown);
  SelectZoomPath(top, 12, 12, kNcMouseUp);
  EXPECT_EQ(zoomHost.Texts("status").back(),
            "Warning: The current selection is not valid. Unable to to perform zoom.\n");
  EXPECT_EQ(zoomHost.prepared, 0);
  EXPECT_EQ(ncEngine.viewList, top);
}

}  // namespace
