#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "gcode/cutter_compensation.h"
#include "gcode/tests/support/block_runner.h"
#include "gcode/tests/support/conversion.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The end points of the motions a program makes under compensation with
// D1 = radius, in the plane given.
std::vector<MotionRecord> CompensatedMotions(std::initializer_list<const char*> blocks, double radius = 2.0) {
  GcodeJob job;
  job.dCodes[0] = {1, radius};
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
    std::vector<std::pair<double, double>> ends;
  } cases[] = {
      {"collinear", {"G0 X0 Y0", "G41 D1 G1 X10", "X20", "G40 X30"}, {{0, 0}, {10, 2}, {20, 2}, {30, 0}}},
      {"outside right angle", {"G0 X0 Y0", "G41 D1 G1 X10", "Y-10", "G40 X20"}, {{0, 0}, {12, 2}, {12, -10}, {20, -10}}},
      {"inside right angle", {"G0 X0 Y0", "G41 D1 G1 X10", "Y10", "G40 X0"}, {{0, 0}, {8, 2}, {8, 10}, {0, 10}}},
      {"sharp outside corner",
       {"G0 X0 Y0", "G42 D1 G1 X10", "X0 Y1", "G40 G0 Z5"},
       {{0, 0}, {10, -2}, {12, -2}, {12.1891, 1.7911}, {10.1990, 1.9901}, {0.1990, 2.9901}, {0.1990, 2.9901}}},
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

Point2 XY(const double (&point)[3]) { return {point[0], point[1]}; }

// Points along an XY motion that starts at from, the ends included.
std::vector<Point2> PointsAlong(const MotionRecord& r, Point2 from) {
  constexpr int kSteps = 400;
  std::vector<Point2> points;
  const Point2 end = XY(r.end);
  if (r.motionType != kMotionCircular) {
    for (int i = 0; i <= kSteps; ++i) points.push_back(from + (end - from) * (static_cast<double>(i) / kSteps));
    return points;
  }
  const Point2 centre = XY(r.centre);
  const double a0 = std::atan2(from.y - centre.y, from.x - centre.x);
  double sweep = std::atan2(end.y - centre.y, end.x - centre.x) - a0;
  const bool clockwise = r.direction == kTurnClockwise;
  while (clockwise ? sweep >= 0.0 : sweep <= 0.0) sweep += clockwise ? -2.0 * kPi : 2.0 * kPi;
  const double radius = from.Distance(centre);
  for (int i = 0; i <= kSteps; ++i) {
    const double a = a0 + sweep * static_cast<double>(i) / kSteps;
    points.push_back(centre + Point2{std::cos(a), std::sin(a)} * radius);
  }
  return points;
}

// The motions made for blocks N first to N last, each from where the one
// before it ended.
std::vector<std::vector<Point2>> PathOf(const std::vector<MotionRecord>& motions, int first, int last) {
  std::vector<std::vector<Point2>> path;
  for (std::size_t i = 1; i < motions.size(); ++i) {
    if (motions[i].sequence < first || motions[i].sequence > last) continue;
    path.push_back(PointsAlong(motions[i], XY(motions[i - 1].end)));
  }
  return path;
}

// Reversals into an arc: every point of the offset path keeps the cutter
// radius from the programmed moves, whether the arc bends to the tool's
// side (an inside corner) or away from it (the tool goes around the end).
TEST(CutterCompensationTest, ReversalsIntoArcsCutNoPart) {
  const struct {
    const char* name;
    std::initializer_list<const char*> blocks;
  } cases[] = {
      {"arc bending to the tool",
       {"N1 G0 X100 Y-20 Z0", "N2 G41 D1 G1 X100 Y0", "N3 X140", "N4 G2 X130 Y10 I0 J10", "N5 G1 Y30",
        "N6 G40 X120"}},
      {"arc bending away",
       {"N1 G0 X50 Y-20 Z0", "N2 G42 D1 G1 X50 Y0", "N3 Y40", "N4 G2 X40 Y50 I-10 J0", "N5 G1 X0", "N6 G40 Y60"}},
  };
  constexpr double kRadius = 5.0;
  for (const auto& c : cases) {
    const auto programmed = PathOf(CompensatedMotions(c.blocks, 0.0), 2, 5);
    const auto offset = PathOf(CompensatedMotions(c.blocks, kRadius), 3, 5);
    ASSERT_FALSE(offset.empty()) << c.name;
    for (const std::vector<Point2>& move : offset) {
      for (const Point2 p : move) {
        double nearest = 1e9;
        for (const std::vector<Point2>& part : programmed) {
          for (const Point2 q : part) nearest = std::min(nearest, p.Distance(q));
        }
        ASSERT_GT(nearest, kRadius - 0.01) << c.name << " at " << p.x << ", " << p.y;
      }
    }
  }
  // The inside corner: the line ends where its offset meets the arc's.
  const std::vector<MotionRecord> inside = CompensatedMotions(cases[0].blocks, kRadius);
  ASSERT_GE(inside.size(), 4u);
  EXPECT_NEAR(inside[2].end[0], 140.0 - std::sqrt(200.0), 1e-3);
  EXPECT_NEAR(inside[2].end[1], 5.0, 1e-3);
  EXPECT_EQ(inside[3].motionType, kMotionCircular);
}

TEST(CutterCompensationTest, OtherPlanesKeepTheirThirdCoordinate) {
  const std::vector<MotionRecord> zx = CompensatedMotions({"G0 X0 Y7 Z0", "G18 G41 D1 G1 Z10", "Z20", "G40 Z30"});
  ASSERT_EQ(zx.size(), 4u);
  for (const MotionRecord& r : zx) EXPECT_FLOAT_EQ(r.end[1], 7.0);
  EXPECT_FLOAT_EQ(zx[1].end[0], 2.0);  // left of +Z in the ZX plane is +X
  const std::vector<MotionRecord> yz = CompensatedMotions({"G0 X7 Y0 Z0", "G19 G41 D1 G1 Y10", "Y20", "G40 Y30"});
  ASSERT_EQ(yz.size(), 4u);
  for (const MotionRecord& r : yz) EXPECT_FLOAT_EQ(r.end[0], 7.0);
  EXPECT_FLOAT_EQ(yz[1].end[2], 2.0);
}

}  // namespace

namespace {

// The turn between two directions as the tool on each side sees it; a
// reversal is an outside corner on either side, however its zeros are signed.
TEST(CutterCompensationTest, TurnAnglesOfBothSides) {
  const struct {
    Point2 a, b;
    double left, right;
  } cases[] = {
      {{1, 0}, {1, 0}, 180, 180},     {{1, 0}, {0, 1}, 270, 90},     {{1, 0}, {0, -1}, 90, 270},
      {{0, 1}, {0, -1}, 0, 0},        {{1, -0.0}, {-1, 0}, 0, 0},   {{-0.0, 1}, {0, -1}, 0, 0},
      {{-1, 0}, {1, -0.0}, 0, 0},    {{0, -1}, {-0.0, 1}, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(TurnAngle(c.a, c.b, kCompLeft), c.left, 1e-4) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
    EXPECT_NEAR(TurnAngle(c.a, c.b, kCompRight), c.right, 1e-4) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
  }
}

}  // namespace

namespace {

class CompensationTableTest : public ConversionTest {
 protected:
  // The CL lines of blocks 4 to 6: the move to the arc, the arc, the move
  // after it.
  static std::string CornerLines(const std::string& cl) {
    std::istringstream lines(cl);
    std::string corner;
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 1 && line[0] >= '4' && line[0] <= '6' && line[1] == ' ') corner += line + "\n";
    return corner;
  }
};

// G41 and G42 with D1 = 5 on a corner arc smaller than, as large as and
// larger than the cutter, the arc bending to the tool's side (inside) or
// away from it (outside). An inside arc the cutter does not fit is refused
// by its block; no circle without a radius, or with the tool past the
// arc's centre, is written.
TEST_F(CompensationTableTest, ArcsAgainstTheCutterRadius) {
  const std::string tooSmall = "Error:\tLine 5 -  the cutter of compensation radius 5 does not fit inside the arc of radius ";
  struct Case {
    const char* side;      // G41 or G42
    const char* arc;       // the corner arc from X57 Y0
    const char* away;      // the move after it
    std::string expected;  // the problem line, or the CL of blocks 4 to 6
  } cases[] = {
      {"G41", "G3 X60 Y3 I0 J3", "G1 Y20", tooSmall + "3; block skipped\n"},
      {"G41", "G3 X62 Y5 I0 J5", "G1 Y20", tooSmall + "5; block skipped\n"},
      {"G41", "G3 X65 Y8 I0 J8", "G1 Y20", "4 GOTO / 57, 5, 0 \n5 CIRCLE /  57, 8, 0, 0, 0, 1, 3 \n5 GOTO / 60, 8, 0 \n6 GOTO / 60, 20, 0 \n"},
      {"G42", "G2 X60 Y-3 I0 J-3", "G1 Y-20", tooSmall + "3; block skipped\n"},
      {"G42", "G2 X62 Y-5 I0 J-5", "G1 Y-20", tooSmall + "5; block skipped\n"},
      {"G42", "G2 X65 Y-8 I0 J-8", "G1 Y-20", "4 GOTO / 57, -5, 0 \n5 CIRCLE /  57, -8, 0, 0, 0, -1, 3 \n5 GOTO / 60, -8, 0 \n6 GOTO / 60, -20, 0 \n"},
      {"G41", "G2 X60 Y-3 I0 J-3", "G1 Y-20", "4 GOTO / 57, 5, 0 \n5 CIRCLE /  57, -3, 0, 0, 0, -1, 8 \n5 GOTO / 65, -3, 0 \n6 GOTO / 65, -20, 0 \n"},
      {"G41", "G2 X62 Y-5 I0 J-5", "G1 Y-20", "4 GOTO / 57, 5, 0 \n5 CIRCLE /  57, -5, 0, 0, 0, -1, 10 \n5 GOTO / 67, -5, 0 \n6 GOTO / 67, -20, 0 \n"},
      {"G41", "G2 X65 Y-8 I0 J-8", "G1 Y-20", "4 GOTO / 57, 5, 0 \n5 CIRCLE /  57, -8, 0, 0, 0, -1, 13 \n5 GOTO / 70, -8, 0 \n6 GOTO / 70, -20, 0 \n"},
      {"G42", "G3 X60 Y3 I0 J3", "G1 Y20", "4 GOTO / 57, -5, 0 \n5 CIRCLE /  57, 3, 0, 0, 0, 1, 8 \n5 GOTO / 65, 3, 0 \n6 GOTO / 65, 20, 0 \n"},
      {"G42", "G3 X62 Y5 I0 J5", "G1 Y20", "4 GOTO / 57, -5, 0 \n5 CIRCLE /  57, 5, 0, 0, 0, 1, 10 \n5 GOTO / 67, 5, 0 \n6 GOTO / 67, 20, 0 \n"},
      {"G42", "G3 X65 Y8 I0 J8", "G1 Y20", "4 GOTO / 57, -5, 0 \n5 CIRCLE /  57, 8, 0, 0, 0, 1, 13 \n5 GOTO / 70, 8, 0 \n6 GOTO / 70, 20, 0 \n"},
  };
  emulator.Job().dCodes[0] = {1, 5.0f};
  emulator.Job().dCount = 1;
  for (const Case& c : cases) {
    const std::string program = std::string("T1\nG0 X40 Y-10\n") + c.side + " D1 G1 X40 Y0 F100\nG1 X57\n" + c.arc +
                                "\n" + c.away + "\nG40 G0 Z10\nM30\n";
    const Conversion out = Convert(program);
    if (c.expected.starts_with("Error")) {
      EXPECT_NE(out.log.find(c.expected), std::string::npos) << program << out.log;
      EXPECT_EQ(emulator.ProblemCount(), 1) << program;
      EXPECT_EQ(out.cl.find("CIRCLE"), std::string::npos) << program;
    } else {
      EXPECT_EQ(CornerLines(Body(out.cl)), c.expected) << program;
      EXPECT_EQ(emulator.ProblemCount(), 0) << program << out.log;
    }
  }
}

}  // namespace
