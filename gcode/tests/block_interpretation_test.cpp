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

// The tool of a T word. With the offset number in the T word (Yes) the
// pair form names the pair's tool, and the whole number is taken when only
// it is the job's; with No the value is the tool number, as a control set
// so reads it. A tool the job does not hold is named with its line; a job
// without tools names none.
TEST_F(BlockInterpretationTest, ToolOfATWordByTheOffsetNumberSetting) {
  const struct {
    bool offsetInNumber;
    std::initializer_list<int> jobTools;
    const char* block;
    int tool;
    const char* named;  // the PL.log line; empty for none
  } cases[] = {
      {true, {2}, "T202 M6", 2, ""},
      {true, {202}, "T202 M6", 202, ""},
      {true, {2, 202}, "T202 M6", 2, ""},
      {false, {2, 202}, "T202 M6", 202, ""},
      {false, {2}, "T202 M6", 202, "Warning:\tLine 0 -  T202 names tool 202, which the job does not hold"},
      {true, {1}, "T5", 5, "Warning:\tLine 0 -  T5 names tool 5, which the job does not hold"},
      {true, {}, "T5", 5, ""},
  };
  for (const auto& c : cases) {
    GcodeJob tools;
    for (int number : c.jobTools) tools.tools[tools.toolCount++] = {.type = kToolApt7, .number = number};
    BlockRunner fresh;
    fresh.emulator.SetJob(&tools);
    fresh.emulator.Config().ToolOffsetInToolNumber = c.offsetInNumber ? 1 : 0;
    fresh.Run({c.block});
    EXPECT_EQ(fresh.State().modal.activeTool, c.tool) << c.block << " " << c.offsetInNumber;
    const std::vector<std::string> named = *c.named ? std::vector<std::string>{c.named} : std::vector<std::string>{};
    EXPECT_EQ(fresh.emulator.ProblemLines(), named) << c.block << " " << c.offsetInNumber;
  }
}

// G10 L2 sets a fixture offset in G90 and adds to it in G91, as a control
// of the dialect does, also when G91 is left on by a G28 block.
TEST_F(BlockInterpretationTest, DataSettingAddsToTheOffsetInIncrementalMode) {
  const struct {
    std::initializer_list<const char*> blocks;
    float z;
  } cases[] = {
      {{"G10 L2 P1 Z5", "G91 G10 L2 P1 Z-0.5"}, 4.5f},
      {{"G10 L2 P1 Z5", "G91 G28 Z0.", "G10 L2 P1 Z-0.5"}, 4.5f},
      {{"G10 L2 P1 Z5", "G90 G10 L2 P1 Z-0.5"}, -0.5f},
  };
  for (const auto& c : cases) {
    GcodeJob offsets;
    BlockRunner fresh;
    fresh.emulator.LoadController(ISO_QVN);
    fresh.emulator.SetJob(&offsets);
    fresh.Run(c.blocks);
    EXPECT_FLOAT_EQ(offsets.fixtureOffsets[0].z, c.z) << *(c.blocks.end() - 1);
  }
}

// G54 P1 is the dialect's other spelling of an extended work offset
// (G54.1 P1): the block runs in G54 and its P is named, not dropped.
TEST_F(BlockInterpretationTest, PBesideAWorkOffsetIsNamed) {
  job.fixtureOffsets[0] = Vector3(100, 0, 0);
  runner.emulator.LoadController(ISO_QVN);
  runner.Run({"G54 P1 G0 X10"});
  EXPECT_DOUBLE_EQ(runner.State().modal.target[0], 110.0);
  const std::vector<std::string> named = {
      "Warning:\tLine 0 -  P1 beside G54 selects an extended work offset, which is not emulated; G54 used, word "
      "skipped"};
  EXPECT_EQ(runner.emulator.ProblemLines(), named);
}

// G43 (G44) with H moves the tool tip by the H length against the tool's
// set length, as a control adds H to the programmed point: H of the set
// length puts the tip at the point. H is the job's entry, else the set
// length of the job's tool of that number (a shop's offset page: H1 is
// tool 1's length, so T2 under H1 lies off by the difference), else the
// active tool's; G49 and H0 end the offset. G53 and the reference
// position are the spindle's, whatever offset is in force, also where the
// block itself cancels it (G53 G49 Z0., the Haas post's end of each
// operation: rs274 puts the nose on machine Z0 and keeps G49 after it).
TEST_F(BlockInterpretationTest, ToolLengthOffsetMovesTheTip) {
  const struct {
    std::initializer_list<const char*> blocks;
    double tipZ;
  } cases[] = {
      {{"T1 M6", "G0 Z15."}, 15 - 40},
      {{"T1 M6", "G43 G0 Z15. H1"}, 15},
      {{"T1 M6", "G43 H1", "G0 Z15."}, 15},
      {{"T2 M6", "G43 G0 Z15. H2"}, 15 + 30 - 50},  // H2's entry, not T2's set length
      {{"T2 M6", "G43 G0 Z15. H1"}, 15 + 40 - 50},  // no entry for H1: tool 1's set length
      {{"T1 M6", "G43 G0 Z15. H3"}, 15},            // neither an entry nor a tool 3: T1's set length
      {{"T1 M6", "G43 H2", "G0 Z15."}, 15 + 30 - 40},
      {{"T1 M6", "G44 G0 Z15. H1"}, 15 - 40 - 40},
      {{"T1 M6", "G43 G0 Z15. H1", "G49 G0 Z15."}, 15 - 40},
      {{"T1 M6", "G43 G0 Z15. H1", "G0 Z15. H0"}, 15 - 40},
      {{"T1 M6", "G43 G0 Z15. H1", "T2 M6", "G0 Z15."}, 15 + 40 - 50},  // the offset stays with the tool's change
      {{"T1 M6", "G43 G0 Z15. H1", "G53 G0 Z0"}, -40},
      {{"T1 M6", "G43 G0 Z15. H1", "G53 G49 Z0."}, -40},
      {{"T1 M6", "G43 G0 Z15. H1", "G49 G53 Z0."}, -40},
      {{"T1 M6", "G43 G0 Z15. H1", "G53 H0 Z0."}, -40},
      {{"T1 M6", "G43 G0 Z15. H1", "G53 G49 Z0.", "G0 X5."}, -40},
      {{"T1 M6", "G43 G0 Z15. H1", "G53 G49 Z0.", "G0 Z15."}, 15 - 40},
      {{"T1 M6", "G43 G0 Z15. H1", "G28 G91 Z0.", "G90 G0 X5."}, -40},
      {{"T1 M6", "G43 G0 Z15. H1", "G28 G49 G91 Z0.", "G90 G0 X5."}, -40},
  };
  for (const auto& c : cases) {
    GcodeJob lengths;
    lengths.useM06 = 1;
    lengths.tools[0] = {.type = kToolApt7, .number = 1, .setLength = 40};
    lengths.tools[1] = {.type = kToolApt7, .number = 2, .setLength = 50};
    lengths.toolCount = 2;
    lengths.hCodes[0] = {2, 30.0f};
    lengths.hCount = 1;
    BlockRunner fresh;
    fresh.emulator.SetJob(&lengths);
    const std::vector<MotionRecord> motions = BlockRunner::Motions(fresh.Run(c.blocks));
    ASSERT_FALSE(motions.empty()) << *(c.blocks.end() - 1);
    EXPECT_NEAR(motions.back().end[2], c.tipZ, 1e-4) << *(c.blocks.begin() + 1) << " " << *(c.blocks.end() - 1);
  }
}

// A control starts in G54 (at power-up and reset; rs274's trace opens with
// G54 too): a program without a work offset word runs in the job's G54
// until another is named. G53 points stay the machine's.
TEST_F(BlockInterpretationTest, AProgramStartsInG54) {
  const struct {
    std::initializer_list<const char*> blocks;
    double x, y, z;
  } cases[] = {
      {{"G0 X10 Y10 Z5"}, 110, 60, -245},
      {{"G0 X10 Y10 Z5", "G55 X10"}, 10, 60, -245},
      {{"G0 X10 Y10 Z5", "G53 Z0"}, 110, 60, 0},
  };
  for (const auto& c : cases) {
    GcodeJob offsets;
    offsets.fixtureOffsets[0] = Vector3(100, 50, -250);
    BlockRunner fresh;
    fresh.emulator.SetJob(&offsets);
    fresh.Run(c.blocks);
    EXPECT_DOUBLE_EQ(fresh.State().modal.target[0], c.x) << *(c.blocks.end() - 1);
    EXPECT_DOUBLE_EQ(fresh.State().modal.target[1], c.y) << *(c.blocks.end() - 1);
    EXPECT_DOUBLE_EQ(fresh.State().modal.target[2], c.z) << *(c.blocks.end() - 1);
  }
}

// A control skips a comment wherever it stands: the words after a comment
// that starts the block run (rs274 runs them too), and the comment is
// written as a comment in any other block is. A line of comments only is
// written whole.
TEST_F(BlockInterpretationTest, WordsAfterALeadingCommentRun) {
  GcodeJob lengths;
  lengths.useM06 = 1;
  lengths.tools[0] = {.type = kToolApt7, .number = 1, .setLength = 40};
  lengths.toolCount = 1;
  runner.emulator.SetJob(&lengths);
  const std::vector<MotionRecord> change = runner.Run({"(T1 10MM) T1 M6"});
  ASSERT_EQ(change.size(), 2u);
  EXPECT_EQ(change[0].text, "PPRINT (T1 10MM) \n");
  EXPECT_EQ(change[1].kind, kRecordToolChange);
  EXPECT_EQ(change[1].tool, 1);
  const std::vector<MotionRecord> approach = runner.Run({"(APPROACH) (G43) G0 G43 H1 Z20. (TIP)"});
  ASSERT_EQ(approach.size(), 4u);
  EXPECT_EQ(approach[0].text, "PPRINT (APPROACH) \n");
  EXPECT_EQ(approach[1].text, "PPRINT (G43) \n");
  EXPECT_EQ(approach[2].text, "PPRINT (TIP) \n");
  EXPECT_NEAR(approach[3].end[2], 20.0, 1e-9);  // under G43 H1: the tip at Z20
  for (const char* line : {"(A) (B)", "(A) ; G0 X5", "(OPEN G0 X5"}) {
    const std::vector<MotionRecord> comment = runner.Run({line});
    ASSERT_EQ(comment.size(), 1u) << line;
    EXPECT_EQ(comment[0].text, std::string("PPRINT ") + line + " \n");
  }
  EXPECT_NEAR(runner.State().modal.target[0], 0.0, 1e-9);
}

// G80 ends the cycle and leaves the motion mode in force before it, as a
// control of the dialect keeps its motion group across a cycle: the axis
// words after it move at that mode. A motion code in the G80 block holds.
TEST_F(BlockInterpretationTest, CycleCancelKeepsTheMotionModeBeforeTheCycle) {
  const struct {
    const char* before;
    const char* cancel;
    MotionType retract;
  } cases[] = {
      {"G0 X0 Y0 Z10", "G80", kMotionRapid},
      {"G1 X0 Y0 Z10 F100", "G80", kMotionFeed},
      {"G0 X0 Y0 Z10", "G1 G80", kMotionFeed},
      {"G1 X0 Y0 Z10 F100", "G80 G0", kMotionRapid},
  };
  for (const auto& c : cases) {
    BlockRunner fresh;
    const std::vector<MotionRecord> motions =
        BlockRunner::Motions(fresh.Run({c.before, "G81 X10 Y10 Z-5 R2 F100", c.cancel, "Z15."}));
    ASSERT_FALSE(motions.empty()) << c.before << " " << c.cancel;
    EXPECT_EQ(motions.back().motionType, c.retract) << c.before << " " << c.cancel;
    EXPECT_FLOAT_EQ(motions.back().end[2], 15.0f) << c.before << " " << c.cancel;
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
