#include <gtest/gtest.h>

#include "gcode/tests/support/block_runner.h"

namespace {

class BlockInterpretationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    job.useM06 = 0;
    runner.emulator.SetJob(&job);
  }
  GcodeJob job;
  BlockRunner runner;
};

TEST_F(BlockInterpretationTest, AbsoluteAndIncrementalTargets) {
  struct Case {
    std::initializer_list<const char*> blocks;
    double x, y, z;
  } cases[] = {
      {{"G0 G90 X5", "X5"}, 5, 0, 0},
      {{"G0 G91 X5", "X5"}, 10, 0, 0},
      {{"G0 G91 X5 Y1", "G90 X2", "G91 Y1"}, 2, 2, 0},
      {{"N10G1X5Y-2.5Z.5"}, 5, -2.5, 0.5},
      {{"g1 x10"}, 0, 0, 0},  // letters are compared exactly
      {{"X"}, 0, 0, 0},       // a letter without a number is passed over
  };
  for (const Case& c : cases) {
    BlockRunner fresh;
    fresh.Run(c.blocks);
    EXPECT_DOUBLE_EQ(fresh.State().modal.target[0], c.x) << *c.blocks.begin();
    EXPECT_DOUBLE_EQ(fresh.State().modal.target[1], c.y) << *c.blocks.begin();
    EXPECT_DOUBLE_EQ(fresh.State().modal.target[2], c.z) << *c.blocks.begin();
  }
}

TEST_F(BlockInterpretationTest, ModalStateOfPlanesUnitsAndLineNumbers) {
  runner.Run({"N10 G18"});
  EXPECT_EQ(runner.State().modal.plane, Plane::kZX);
  EXPECT_EQ(runner.State().current.lineNumber, 10);
  runner.Run({"G19"});
  EXPECT_EQ(runner.State().modal.plane, Plane::kYZ);
  runner.Run({"G17"});
  EXPECT_EQ(runner.State().modal.plane, Plane::kXY);
  const std::vector<MotionRecord> inch = runner.Run({"G20"});
  ASSERT_EQ(inch.size(), 1u);
  EXPECT_EQ(inch[0].kind, kRecordUnits);
  EXPECT_EQ(inch[0].units, kUnitsInch);
  EXPECT_EQ(runner.State().modal.pendingUnits, kUnitsNotStated);
}

TEST_F(BlockInterpretationTest, FixtureOffsetsAndToolWords) {
  job.fixtureOffsets[0] = Vector3(100, 0, 0);
  job.fixtureOffsets[1] = Vector3(0, 50, 0);
  runner.Run({"G0 G54 X10"});
  EXPECT_DOUBLE_EQ(runner.State().modal.target[0], 110.0);
  runner.Run({"G55 Y10"});
  EXPECT_EQ(runner.State().modal.activeFixture, 1);
  EXPECT_DOUBLE_EQ(runner.State().modal.target[1], 60.0);
  const struct {
    const char* block;
    int tool;
  } tools[] = {{"T0303", 3}, {"T1203", 1203}, {"T5", 5}, {"T1212", 12}};
  for (const auto& t : tools) {
    runner.Run({t.block});
    EXPECT_EQ(runner.State().modal.activeTool, t.tool) << t.block;
  }
}

TEST_F(BlockInterpretationTest, RIsARadiusInAnArcBlock) {
  const struct {
    const char* block;
    double radius, level;
  } cases[] = {{"G2 X1 Y1 R2", 2, 0},      {"G81 X1 Y1 Z-1 R2", 0, 2}, {"G2 G17 X1 Y1 R2", 2, 0},
               {"G3 G18 X1 Z1 R2", 2, 0}, {"G2 G80 X1 Y1 R2", 2, 0},  {"R2 G81 X1 Y1 Z-1", 0, 2}};
  for (const auto& c : cases) {
    BlockRunner fresh;
    fresh.Run({c.block});
    EXPECT_DOUBLE_EQ(fresh.State().words.radius, c.radius) << c.block;
    EXPECT_DOUBLE_EQ(fresh.State().modal.level, c.level) << c.block;
  }
  BlockRunner cycle;
  cycle.Run({"G81 X1 Y1 Z-1 R2"});
  EXPECT_DOUBLE_EQ(cycle.State().modal.cycleDepth, -1.0);
  EXPECT_DOUBLE_EQ(cycle.State().modal.target[2], 2.0);  // the cycle leaves the tool at the R level
}

TEST_F(BlockInterpretationTest, EmptyAndCommentLines) {
  runner.emulator.SetBlockText("\n");
  EXPECT_EQ(runner.emulator.InterpretBlock(), 0);
  runner.emulator.SetBlockText("   \n");
  EXPECT_EQ(runner.emulator.InterpretBlock(), 0);
  const std::vector<MotionRecord> comment = runner.Run({"(SETUP)"});
  ASSERT_EQ(comment.size(), 1u);
  EXPECT_EQ(comment[0].kind, kRecordText);
  EXPECT_EQ(comment[0].text, "PPRINT (SETUP) \n");
  runner.emulator.SetBlockText("X1 \x01 X9\n");
  EXPECT_EQ(runner.emulator.InterpretBlock(), 0);
  EXPECT_DOUBLE_EQ(runner.State().modal.target[0], 0.0);  // a control character spoils the whole block
}

}  // namespace
