#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "apt/reader_state.h"
#include "engine/engine_state.h"
#include "engine/solid_builder.h"
#include "engine/toolpath.h"
#include "support/run_fixture.h"
#include "verify/run/default_tool.h"

namespace {

class DefaultTool : public RunTest {
 protected:
  void TearDown() override {
    FreeTakenOutDefaultTool();
    RunTest::TearDown();
  }

  static std::vector<float> Diameters() {
    std::vector<float> d;
    for (const ClTool* t = ncEngine.toolpath; t != nullptr; t = t->next) d.push_back(t->cutter->D);
    return d;
  }

  // The largest distance of a vertex from the tool axis (local y).
  static float SolidRadius(const pslist* node) {
    float radius = 0.0f;
    for (SolidFace* face = node->solid; face != nullptr; face = face->next)
      ForEachEdgeUse(face, [&radius](SolidEdgeUse* use) {
        radius = std::max(radius, std::hypot(use->vertex->point[0], use->vertex->point[2]));
      });
    return radius;
  }
};

// Motions before any CUTTER statement get the implicit default tool.
const std::vector<std::string> kWithoutTool = {"BOX/20,15,5,40,30,10", "1 GOTO/20,15,40", "2 GOTO/30,15,40",
                                               "CUTTER/6,0,0,0,0,0,20", "3 GOTO/30,15,40", "4 GOTO/30,20,40"};

TEST_F(DefaultTool, OffTakesTheImplicitGroupOutAndOnBringsItBackWithTheSettings) {
  Load(kWithoutTool);
  ASSERT_EQ(Diameters(), (std::vector<float>{1.0f, 6.0f}));
  const std::int32_t counter = aptReader.toolCounter;
  ClTool* defaultGroup = ncEngine.toolpath;
  ncEngine.defaultToolOption = 0;
  SetDefaultTool();
  EXPECT_EQ(Diameters(), std::vector<float>{6.0f});
  EXPECT_EQ(aptReader.toolCounter, counter - 1);
  EXPECT_EQ(ncEngine.currentTool, ncEngine.toolpath);
  SetDefaultTool();  // already out
  EXPECT_EQ(Diameters(), std::vector<float>{6.0f});

  ncEngine.settings.toolDia = 2.0f;
  ncEngine.settings.toolHeight = 5.0f;
  ncEngine.defaultToolOption = 1;
  SetDefaultTool();
  EXPECT_EQ(ncEngine.toolpath, defaultGroup);
  EXPECT_EQ(Diameters(), (std::vector<float>{2.0f, 6.0f}));
  EXPECT_EQ(aptReader.toolCounter, counter);
  EXPECT_FLOAT_EQ(defaultGroup->radius, 1.0f);
  EXPECT_FLOAT_EQ(defaultGroup->height, 5.0f);
  ASSERT_NE(defaultGroup->toolSolid, nullptr);
  EXPECT_EQ(ncEngine.currentMotion, defaultGroup->firstMotion);
}

TEST_F(DefaultTool, AProgramWithItsOwnToolsKeepsThemAll) {
  Load({"BOX/20,15,5,40,30,10", "CUTTER/6,0,0,0,0,0,20", "1 GOTO/20,15,40", "2 GOTO/30,15,40"});
  ncEngine.defaultToolOption = 0;
  SetDefaultTool();
  EXPECT_EQ(Diameters(), std::vector<float>{6.0f});
  ncEngine.defaultToolOption = 1;
  SetDefaultTool();
  EXPECT_EQ(Diameters(), std::vector<float>{6.0f});
  EXPECT_EQ(ncEngine.defaultToolOption, 0);
  EXPECT_EQ(host.Texts("status").back(), "The current input file does not need a default tool");
}

TEST_F(DefaultTool, NewLimitsResizeTheToolsFromTheirValuesAsRead) {
  Load(kWithoutTool);
  ClTool* cutterGroup = ncEngine.toolpath->next;
  ncEngine.settings.toolMinDia = 8.0f;
  ncEngine.settings.toolMaxLength = 10.0f;
  RebuildDefaultTool();
  EXPECT_FLOAT_EQ(cutterGroup->cutter->D, 8.0f);
  EXPECT_FLOAT_EQ(cutterGroup->radius, 4.0f);
  EXPECT_FLOAT_EQ(cutterGroup->cutter->H, 10.0f);
  EXPECT_FLOAT_EQ(SolidRadius(cutterGroup->toolSolid), 4.0f);
  // Back to the old limits: the sizes as read return.
  ncEngine.settings.toolMinDia = 0.01f;
  ncEngine.settings.toolMaxLength = 100.0f;
  RebuildDefaultTool();
  EXPECT_FLOAT_EQ(cutterGroup->cutter->D, 6.0f);
  EXPECT_FLOAT_EQ(cutterGroup->cutter->H, 20.0f);
  EXPECT_FLOAT_EQ(SolidRadius(cutterGroup->toolSolid), 3.0f);
}

}  // namespace
