#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "engine/toolpath.h"
#include "graphics/message_box.h"
#include "support/view_fixture.h"
#include "verify/files/wip_file.h"
#include "verify/grid/dexel_segments.h"
#include "verify/run/motion_display.h"
#include "verify/view/view_commands.h"

namespace {

class ScriptedBoxes : public NcMessageBoxHandler {
 public:
  ScriptedBoxes() { SetMessageBoxHandler(this); }
  ~ScriptedBoxes() override { SetMessageBoxHandler(nullptr); }
  int Show(std::string_view text, std::string_view caption, unsigned style) override {
    shown.push_back(std::string(caption) + "|" + std::string(text));
    EXPECT_EQ(style, static_cast<unsigned>(kMbOkCancel | kMbIconQuestion));
    return answer;
  }
  std::vector<std::string> shown;
  int answer = kIdOk;
};

class ViewCommands : public ViewTest {
 protected:
  static std::string ActiveFlags() {
    std::string flags;
    for (ClTool* t = ncEngine.toolpath; t != nullptr; t = t->next)
      for (ClMotion* m = t->firstMotion; m != nullptr; m = m->next) flags += m->active ? '1' : '0';
    return flags;
  }
};

TEST_F(ViewCommands, TheClRangeChoosesTheActiveMotions) {
  struct Case {
    std::int32_t low, high;
    const char* active;
    const char* status;
  };
  const Case cases[] = {
      {0, 0, "11111", "5 cutter motions are active."},  {2, 4, "00110", "2 cutter motions are active."},
      {-1, -1, "11111", "5 cutter motions are active."}, {0, 2, "11000", "2 cutter motions are active."},
      {5, 0, "00000", "No cutter motions are active"},
  };
  for (int id = 1; id <= 5; ++id) AppendTestMotion(0, 0, 0)->clId = id;
  for (const Case& c : cases) {
    ncEngine.clRangeLow = c.low;
    ncEngine.clRangeHigh = c.high;
    ReportActiveMotions();
    EXPECT_EQ(ActiveFlags(), c.active) << c.low << ".." << c.high;
    EXPECT_EQ(host.Texts("status").back(), c.status);
    EXPECT_EQ(ncEngine.clRangeLow, c.low > 0 ? c.low : -1);
    EXPECT_EQ(ncEngine.clRangeHigh, c.high > 0 ? c.high : -1);
  }
}

TEST_F(ViewCommands, RenderingTheModesConsumesTheOneShotFlags) {
  ViewGraphicsContext* view = AddView(20, 10, 1.0f, 0, 0);
  const std::uint32_t all = kViewEnhanced | kViewZoomed | kViewSection | kViewTranslucent | kViewTiltedX;
  view->viewFlags = all;
  view->zoomFactor = 4;
  RenderWindowModes(view, true);
  EXPECT_EQ(view->viewFlags, static_cast<std::uint32_t>(kViewSection | kViewTranslucent));
  EXPECT_EQ(view->zoomFactor, 1);
  RenderWindowModes(view, false);
  EXPECT_EQ(view->viewFlags, static_cast<std::uint32_t>(kViewTranslucent));
  SetWindowExtents(true);  // an off-screen view has no display of its own
  EXPECT_EQ(std::vector<int>(view->drawingExtents, view->drawingExtents + 4), (std::vector<int>{0, 0, 20, 10}));
}

TEST_F(ViewCommands, AnExistingWipFileIsOverwrittenOnlyWhenTheUserAgrees) {
  ViewGraphicsContext* view = AddView(10, 8, 2.0f, 1.0f, -1.0f);
  DexAppendSegment(view->cells.ToFill(3, 3), Dexblock{nullptr, 16 * 4, 16 * 4, 5.0f, 1.0f, kDexTagBuilt, 0});
  const std::int16_t material[4] = {2, 7, 1, 5};
  std::copy(material, material + 4, view->viewRect);
  ncEngine.currentSolidType = kNcSolidStock;
  ::AddBox(0, 0, 0, 4, 3, 2);
  const std::string path = ::testing::TempDir() + "kolbrane-confirm-" + std::to_string(getpid()) + ".wip";
  std::remove(path.c_str());
  ncEngine.currentWipName = path;
  ScriptedBoxes boxes;
  auto contents = [&path] {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  };
  EXPECT_TRUE(ConfirmWipOverwrite());
  EXPECT_TRUE(boxes.shown.empty()) << "a new file is written without asking";
  std::ofstream(path, std::ios::binary) << "old";
  boxes.answer = kIdCancel;
  EXPECT_FALSE(ConfirmWipOverwrite());
  EXPECT_EQ(contents(), "old");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], "Kolbrane Test|The WIP file '" + path + "' already exists. Overwrite it ?");
  boxes.answer = kIdOk;
  EXPECT_TRUE(ConfirmWipOverwrite());
  EXPECT_NE(contents(), "old");
  std::remove(path.c_str());
}

TEST_F(ViewCommands, TheRemovedVolumeIsWhatLeftTheInitialStockAndNeverNegative) {
  ViewGraphicsContext* view = AddView(10, 8, 1.0f, 0, 0);
  DexAppendSegment(view->cells.ToFill(3, 3), Dexblock{nullptr, 16 * 4, 16 * 4, 5.0f, 1.0f, kDexTagBuilt, 0});
  view->initialStockVolume = 100.0;
  UpdateVolumeInfo();
  EXPECT_GT(ncVolumeInfo.current, 0.0);
  EXPECT_DOUBLE_EQ(ncVolumeInfo.removed, 100.0 - ncVolumeInfo.current);
  view->initialStockVolume = 0.0;  // not measured yet
  UpdateVolumeInfo();
  EXPECT_EQ(ncVolumeInfo.removed, 0.0);
}

}  // namespace
