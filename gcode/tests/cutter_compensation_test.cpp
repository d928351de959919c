#include <gtest/gtest.h>

#include "gcode/tests/support/block_runner.h"

namespace {

// The end points of the motions a program makes under compensation with
// D1 = 2, in the plane given.
std::vector<MotionRecord> CompensatedMotions(std::initializer_list<const char*> blocks) {
  GcodeJob job;
  job.dCodes[0] = {1, 2.0f};
  job.dCount = 1;
  BlockRunner runner;
  runner.emulator.SetJob(&job);
  std::vector<MotionRecord> motions = BlockRunner::Motions(runner.Run(blocks));
  // The end of the program resolves the move still held.
  for (const MotionRecord& r : BlockRunner::Motions(runner.Finish())) motions.push_back(r);
  return motions;
}

// Joints of two straight moves after a start-up move along X: the corner
// points the first move ends at and the points inserted after it.
TEST(CutterCompensationTest, JointsOfStraightMoves) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> blocks;
    std::vector<std::pair<float, float>> ends;
  } cases[] = {
      {"collinear", {"G0 X0 Y0", "G41 D1 G1 X10", "X20", "G40 X30"}, {{0, 0}, {10, 2}, {20, 2}, {30, 0}}},
      {"outside right angle", {"G0 X0 Y0", "G41 D1 G1 X10", "Y-10", "G40 X20"}, {{0, 0}, {12, 2}, {12, -10}, {20, -10}}},
      {"inside right angle", {"G0 X0 Y0", "G41 D1 G1 X10", "Y10", "G40 X0"}, {{0, 0}, {8, 2}, {8, 10}, {0, 10}}},
      {"sharp outside corner",
       {"G0 X0 Y0", "G42 D1 G1 X10", "X0 Y1", "G40 G0 Z5"},
       {{0, 0}, {10, -2}, {12, -2}, {12.1891f, 1.7911f}, {10.1990f, 1.9901f}, {0.1990f, 2.9901f}, {0.1990f, 2.9901f}}},
      {"radius zero", {"G0 X0 Y0", "G41 D0 G1 X10", "Y10"}, {{0, 0}, {10, 0}, {10, 10}}},
  };
  for (const Case& c : cases) {
    const std::vector<MotionRecord> motions = CompensatedMotions(c.blocks);
    ASSERT_EQ(motions.size(), c.ends.size()) << c.name;
    for (std::size_t i = 0; i < motions.size(); ++i) {
      EXPECT_NEAR(motions[i].end[0], c.ends[i].first, 1e-3) << c.name << " " << i;
      EXPECT_NEAR(motions[i].end[1], c.ends[i].second, 1e-3) << c.name << " " << i;
      EXPECT_NE(motions[i].compensation, kCompLeft) << c.name << " " << i;
      EXPECT_NE(motions[i].compensation, kCompRight) << c.name << " " << i;
    }
  }
}

TEST(CutterCompensationTest, OtherPlanesKeepTheirThirdCoordinate) {
  const std::vector<MotionRecord> zx = CompensatedMotions({"G0 X0 Y7 Z0", "G18 G41 D1 G1 Z10", "Z20", "G40 Z30"});
  ASSERT_EQ(zx.size(), 4u);
  for (const MotionRecord& r : zx) EXPECT_FLOAT_EQ(r.end[1], 7.0f);
  EXPECT_FLOAT_EQ(zx[1].end[0], 2.0f);  // left of +Z in the ZX plane is +X
  const std::vector<MotionRecord> yz = CompensatedMotions({"G0 X7 Y0 Z0", "G19 G41 D1 G1 Y10", "Y20", "G40 Y30"});
  ASSERT_EQ(yz.size(), 4u);
  for (const MotionRecord& r : yz) EXPECT_FLOAT_EQ(r.end[0], 7.0f);
  EXPECT_FLOAT_EQ(yz[1].end[2], 2.0f);
}

}  // namespace

namespace {

// The turn between two directions as the tool on each side sees it; a
// reversal is an outside corner on either side, however its zeros are signed.
TEST(CutterCompensationTest, TurnAnglesOfBothSides) {
  const struct {
    Point2 a, b;
    float left, right;
  } cases[] = {
      {{1, 0}, {1, 0}, 180, 180},     {{1, 0}, {0, 1}, 270, 90},     {{1, 0}, {0, -1}, 90, 270},
      {{0, 1}, {0, -1}, 0, 0},        {{1, -0.0f}, {-1, 0}, 0, 0},   {{-0.0f, 1}, {0, -1}, 0, 0},
      {{-1, 0}, {1, -0.0f}, 0, 0},    {{0, -1}, {-0.0f, 1}, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(TurnAngle(c.a, c.b, kCompLeft), c.left, 1e-4) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
    EXPECT_NEAR(TurnAngle(c.a, c.b, kCompRight), c.right, 1e-4) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
  }
}

}  // namespace
