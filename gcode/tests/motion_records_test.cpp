#include <gtest/gtest.h>

#include <cmath>

#include "gcode/tests/support/block_runner.h"

namespace {

class MotionRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { runner.emulator.SetJob(&job); }
  GcodeJob job;
  BlockRunner runner;
};

TEST_F(MotionRecordsTest, FeedAloneMakesASettingsRecord) {
  runner.Run({"T1", "G1 X1"});
  const std::vector<MotionRecord> records = runner.Run({"F300"});
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].kind, kRecordSettings);
  EXPECT_EQ(records[0].feedChange, kFeedPerMinute);
  EXPECT_FLOAT_EQ(records[0].feed, 300.0f);
}

TEST_F(MotionRecordsTest, SpindleAndCoolantWordsAloneReachTheOutput) {
  runner.Run({"T1", "S900", "G2 X1 Y1 I1"});
  const std::vector<MotionRecord> spindle = runner.Run({"M3"});
  ASSERT_EQ(spindle.size(), 1u);
  EXPECT_EQ(spindle[0].spindleChange, kSpeedRpm);
  EXPECT_FLOAT_EQ(spindle[0].speed, 900.0f);
  const std::vector<MotionRecord> coolant = runner.Run({"M8"});
  ASSERT_EQ(coolant.size(), 1u);
  EXPECT_EQ(coolant[0].kind, kRecordSettings);
  EXPECT_EQ(coolant[0].coolant, kCoolantFlood);
  // Under a modal arc a block without axis words moves nowhere.
  EXPECT_EQ(runner.Run({"F100"}).size(), 1u);
  EXPECT_EQ(runner.Run({"F100"})[0].kind, kRecordSettings);
}

TEST_F(MotionRecordsTest, ToolChangeComesBeforeTheMotion) {
  job.useM06 = 1;
  const std::vector<MotionRecord> records = runner.Run({"T7", "M6 G0 X1 Y2 Z3"});
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].kind, kRecordToolChange);
  EXPECT_EQ(records[0].tool, 7);
  EXPECT_EQ(records[1].motionType, kMotionRapid);
  EXPECT_FLOAT_EQ(records[1].end[2], 3.0f);
  EXPECT_TRUE(runner.Run({"G0 X5"}).size() == 1u);  // no second tool change
}

TEST_F(MotionRecordsTest, InchToMetricScalesLengths) {
  job.unitConversion = InchToMetric;
  const std::vector<MotionRecord> motions = BlockRunner::Motions(runner.Run({"T1", "G1 X1 Y0 Z-2 A5"}));
  ASSERT_EQ(motions.size(), 1u);
  EXPECT_EQ(motions[0].units, kUnitsMetric);
  EXPECT_FLOAT_EQ(motions[0].end[0], 25.4f);
  EXPECT_FLOAT_EQ(motions[0].end[1], 0.0f);
  EXPECT_FLOAT_EQ(motions[0].end[2], -50.8f);
  EXPECT_FLOAT_EQ(motions[0].start[0], 0.0f);
}

// Arcs from (10, 0) to (0, 10): the centre, the circle axis and the radius
// that the centre gives, for I/J centres and for both signs of R.
TEST_F(MotionRecordsTest, ArcCentres) {
  struct Case {
    const char* block;
    float cx, cy, axisK;
  } cases[] = {
      {"G3 X0 Y10 I-10 J0", 0, 0, 1},
      {"G3 X0 Y10 R10", 0, 0, 1},
      {"G3 X0 Y10 R-10", 10, 10, 1},
      {"G2 X0 Y10 R10", 10, 10, -1},
      {"G2 X0 Y10 R-10", 0, 0, -1},
      {"G2 X0 Y10 R7.0705", 5, 5, -1},  // half the chord within rounding: the half circle
  };
  for (const Case& c : cases) {
    BlockRunner arc;
    arc.emulator.SetJob(&job);
    const std::vector<MotionRecord> motions = BlockRunner::Motions(arc.Run({"T1", "G0 X10 Y0", c.block}));
    ASSERT_EQ(motions.size(), 2u) << c.block;
    const MotionRecord& r = motions[1];
    EXPECT_EQ(r.motionType, kMotionCircular) << c.block;
    EXPECT_NEAR(r.centre[0], c.cx, 1e-4) << c.block;
    EXPECT_NEAR(r.centre[1], c.cy, 1e-4) << c.block;
    EXPECT_FLOAT_EQ(r.circleAxis[2], c.axisK) << c.block;
    EXPECT_FALSE(std::isnan(r.centre[0]));
  }
}

// Arcs whose words a post rounded: the cases rs274 cuts are cut, the centre
// where its trace puts it; the ones it refuses move nowhere. The inch R arc
// is a three-decimal post's half circle (chord 0.426 against 2R 0.424): rs274
// allows only 0.00005 inch there, but the chord is within the rounding of
// three decimals, so it is taken as the half circle.
TEST_F(MotionRecordsTest, ArcsWithinTheRoundingOfTheirWords) {
  struct Case {
    const char* units;
    const char* from;
    const char* arc;
    bool cut;
    float cx, cy;
  } cases[] = {
      {"G20", "G0 X1.213 Y0", "G2 X0.787 Y0 R0.212", true, 1.0f, 0.0f},
      {"G21", "G0 X10 Y0", "G2 X-10.0024 Y0 R10", true, -0.0012f, 0.0f},  // rs274: half chord 0.0012 over R
      {"G21", "G0 X10 Y0", "G2 X-10.003 Y0 R10", false, 0, 0},            // rs274: radius too small
      {"G21", "G0 X1 Y0", "G3 X0 Y1.025 I-1 J0", true, 0.0f, 0.0f},       // rs274: ends 0.025 off
      {"G21", "G0 X1 Y0", "G3 X0 Y1.03 I-1 J0", false, 0, 0},             // rs274: radii differ
      {"G20", "G0 X0.1 Y0", "G3 X0 Y0.1025 I-0.1 J0", true, 0.0f, 0.0f},  // rs274: ends 0.0025 in off
      {"G20", "G0 X0.1 Y0", "G3 X0 Y0.103 I-0.1 J0", false, 0, 0},        // rs274: radii differ
  };
  for (const Case& c : cases) {
    BlockRunner arc;
    arc.emulator.SetJob(&job);
    const std::vector<MotionRecord> motions = BlockRunner::Motions(arc.Run({c.units, "T1", c.from, c.arc}));
    ASSERT_EQ(motions.size(), c.cut ? 2u : 1u) << c.arc;
    if (!c.cut) continue;
    EXPECT_EQ(motions[1].motionType, kMotionCircular) << c.arc;
    EXPECT_NEAR(motions[1].centre[0], c.cx, 1e-5) << c.arc;
    EXPECT_NEAR(motions[1].centre[1], c.cy, 1e-5) << c.arc;
  }
}

TEST_F(MotionRecordsTest, ArcInTheZxPlaneAndDegenerateArc) {
  const std::vector<MotionRecord> zx = BlockRunner::Motions(runner.Run({"T1", "G0 X10 Z0", "G18 G3 X0 Z10 I-10 K0"}));
  ASSERT_EQ(zx.size(), 2u);
  EXPECT_FLOAT_EQ(zx[1].circleAxis[1], 1.0f);
  EXPECT_FLOAT_EQ(zx[1].circleAxis[2], 0.0f);
  // Arcs no circle can make move nowhere; a block that follows starts
  // where the tool is.
  for (const char* arc : {"G2 X10 Y0 R5", "G2 X0 Y10 R1", "G2 X0 Y10"}) {
    BlockRunner bad;
    bad.emulator.SetJob(&job);
    const std::vector<MotionRecord> motions = BlockRunner::Motions(bad.Run({"T1", "G0 X10 Y0", arc, "G91 G1 X1"}));
    ASSERT_EQ(motions.size(), 2u) << arc;
    EXPECT_EQ(motions[1].motionType, kMotionFeed) << arc;
    EXPECT_FLOAT_EQ(motions[1].end[0], 11.0f) << arc;
    EXPECT_FLOAT_EQ(motions[1].end[1], 0.0f) << arc;
  }
  // Centre words alone make a full circle back to the start.
  BlockRunner full;
  full.emulator.SetJob(&job);
  const std::vector<MotionRecord> circle = BlockRunner::Motions(full.Run({"T1", "G0 X10 Y0", "G3 I-10"}));
  ASSERT_EQ(circle.size(), 2u);
  EXPECT_EQ(circle[1].motionType, kMotionCircular);
  EXPECT_FLOAT_EQ(circle[1].end[0], 10.0f);
  EXPECT_FLOAT_EQ(circle[1].centre[0], 0.0f);
}

TEST_F(MotionRecordsTest, DrillCycleExpandsPerRepetition) {
  ControllerConfig& config = runner.emulator.Config();
  config.wordLetters[DrillRepeatCycles] = 'L';
  config.wordRoles[DrillRepeatCycles] = DrillRepeatCycles;
  runner.Run({"T1", "G0 X0 Y0 Z10"});
  // Over the hole, down to R, then drilled and back to R three times.
  const std::vector<MotionRecord> three = BlockRunner::Motions(runner.Run({"G81 X5 Y5 Z-2 R1 L3 F50"}));
  ASSERT_EQ(three.size(), 8u);
  const float z[] = {10, 1, -2, 1, -2, 1, -2, 1};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(three[i].end[2], z[i]) << i;
    EXPECT_EQ(three[i].motionType, i > 1 && i % 2 == 0 ? kMotionFeed : kMotionRapid) << i;
  }
  EXPECT_EQ(three[2].feedChange, kFeedPerMinute);
  EXPECT_EQ(runner.Run({"X6"}).size(), 3u);  // the next hole is reached at the R level
  EXPECT_TRUE(BlockRunner::Motions(runner.Run({"(NOTE)"})).empty());
  const std::vector<MotionRecord> after = runner.Run({"G80 G0 X0"});
  ASSERT_EQ(after.size(), 1u);
  EXPECT_FLOAT_EQ(after[0].end[2], 1.0f);  // no climb back to the initial level
}

// G28 goes through the point its words give on to the reference position
// for every axis named, as rs274 traces it (G28 Z30. from Z1: Z30, then
// the reference Z; G28 G90 X20. Y70. Z60.: that point, then the
// reference); a word of 0 returns its axis straight there.
TEST_F(MotionRecordsTest, ReferenceReturnGoesThroughTheIntermediatePoint) {
  job.refLocation[0] = -10.0f;
  job.refLocation[1] = -20.0f;
  job.refLocation[2] = 50.0f;
  const struct {
    const char* block;
    std::vector<std::vector<float>> ends;
  } cases[] = {
      {"G28 Z30.", {{1, 1, 30}, {1, 1, 50}}},
      {"G28 G90 X20. Y70. Z60.", {{20, 70, 60}, {-10, -20, 50}}},
      {"G28 G91 X0 Z5.", {{1, 1, 6}, {-10, 1, 50}}},
      {"G28 Z0", {{1, 1, 50}}},
  };
  for (const auto& c : cases) {
    BlockRunner fresh;
    fresh.emulator.SetJob(&job);
    fresh.Run({"T1", "G0 X1 Y1 Z1"});
    const std::vector<MotionRecord> back = fresh.Run({c.block});
    ASSERT_EQ(back.size(), c.ends.size()) << c.block;
    for (std::size_t i = 0; i < back.size(); ++i) {
      EXPECT_EQ(back[i].motionType, kMotionRapid) << c.block << " " << i;
      for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(back[i].end[axis], c.ends[i][axis]) << c.block << " " << i;
    }
    EXPECT_EQ(fresh.State().modal.motion, Rapid) << c.block;
  }
}

TEST_F(MotionRecordsTest, SetAxisTakesOnlyAddressLetters) {
  MotionRecord record;
  record.SetAxis('Y', 2.0f);
  record.SetAxis('R', 3.0f);
  record.SetAxis('K', 9.0f);
  EXPECT_FLOAT_EQ(record.end[1], 2.0f);
  EXPECT_FLOAT_EQ(record.address[11], 3.0f);
  for (float v : record.address) EXPECT_NE(v, 9.0f);
}

}  // namespace
