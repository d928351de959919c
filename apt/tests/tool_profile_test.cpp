/*
 * Builds lathe insert outlines with MakeToolProfile and checks the segment chain, radius, height
 * and reference point left on a tool. The fixture gives each test a fresh zeroed tool, so a null
 * profile and zero radius after a failure show that nothing was stored.
 */
#include "apt/tool_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/toolpath.h"
#include "support/reader_fixture.h"

namespace {

class ToolProfileTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // Becomes the height of the tool, which the first test expects to be 0.125.
    ncEngine.settings.CutterThick = 0.125f;
    tool = NcAllocZeroed<ClTool>();
    ASSERT_NE(tool, nullptr);
  }
  void TearDown() override {
    // Goes before the base teardown, which resets the reader and engine state.
    FreeToolGroup(tool);
    ReaderTest::TearDown();
  }

  // Needs a tool with a profile, since it is dereferenced unchecked.
  static int ChainLength(const ClTool* t) {
    int length = 0;
    for (const ProfileSegment* s = t->profile->first; s != nullptr; s = s->next) ++length;
    return length;
  }

  ClTool* tool = nullptr;
  // Starting at -1 means the 0 expected in referenceY can come only from a write by
  // MakeToolProfile.
  double referenceX = -1;
  double referenceY = -1;
};

TEST_F(ToolProfileTest, InsertOutlineBecomesTheToolsProfile) {
  ClCutter diamond{};
  diamond.kind = kClInsertDiamond;
  diamond.R = 0.03f;
  diamond.inscribedCircle = 0.5f;
  diamond.noseAngle = 80;
  diamond.mountAngle = 90;
  ASSERT_EQ(MakeToolProfile(&diamond, tool, &referenceX, &referenceY), kInsertDone);
  ASSERT_NE(tool->profile, nullptr);
  EXPECT_EQ(ChainLength(tool), 6);
  EXPECT_FLOAT_EQ(tool->height, 0.125f);
  // The reference point, the insert's centre, turned a quarter clockwise.
  const double s = std::sin(40 * std::numbers::pi / 180);
  // Distance from the insert's centre to the nose arc's centre: half the 80 degree nose gives s =
  // 0.643, so m = 0.389 - 0.047 = 0.342, and the radius below comes to 0.715.
  const double m = 0.25 / s - 0.03f / s;
  EXPECT_NEAR(referenceX, m, 1e-6);
  EXPECT_NEAR(referenceY, 0, 1e-6);
  EXPECT_NEAR(tool->radius, 2 * m + 0.03f, 1e-6);

  // A second profile replaces the first chain.
  ClCutter circle{};
  circle.kind = kClInsertCircle;
  circle.inscribedCircle = 0.5f;
  ASSERT_EQ(MakeToolProfile(&circle, tool, &referenceX, &referenceY), kInsertDone);
  EXPECT_EQ(ChainLength(tool), 4);
  EXPECT_FLOAT_EQ(tool->radius, 0.5f);
}

TEST_F(ToolProfileTest, ValuesThatMakeNoInsertLeaveTheToolAsItWas) {
  ClCutter groove{};
  groove.kind = kClInsertGroove;
  groove.R = 0.1f;
  groove.noseAngle = 0.1f;  // narrower than the nose
  groove.mountAngle = 1;
  EXPECT_EQ(MakeToolProfile(&groove, tool, &referenceX, &referenceY), kInsertBadParameter);
  EXPECT_EQ(tool->profile, nullptr);
  EXPECT_EQ(tool->radius, 0.0f);
}

TEST_F(ToolProfileTest, OutOfMemoryForTheProfileNodeLeavesNoChain) {
  ClCutter circle{};
  circle.kind = kClInsertCircle;
  circle.inscribedCircle = 0.5f;
  // The arcs use up the budget, so the fifth allocation, the profile node, is the one that fails.
  NcSetAllocationBudget(4);  // the four arcs
  EXPECT_EQ(MakeToolProfile(&circle, tool, &referenceX, &referenceY), kInsertOutOfMemory);
  EXPECT_EQ(tool->profile, nullptr);
}

}  // namespace
