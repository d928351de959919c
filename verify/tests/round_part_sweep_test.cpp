#include "verify/cut/round_part_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A flat end mill of radius 5 and height 20, the tip on the axis at 0.
std::vector<double> FlatOutline() { return {0, 0, 5, 0, 5, 20, 0, 20}; }

// A ball end mill of radius 5, 40 tall, its arc in fine chords.
std::vector<double> BallOutline() {
  std::vector<double> outline;
  for (int k = 0; k <= 400; ++k) {
    const double t = k * std::numbers::pi / 800;
    outline.insert(outline.end(), {5 * std::sin(t), 5 - 5 * std::cos(t)});
  }
  outline.insert(outline.end(), {5, 40});
  return outline;
}

TEST(RoundPartSweep, DrawingInTakesTheSlackOffEverySide) {
  struct Case {
    double slack, radius, low, high;
  };
  const Case cases[] = {{0.0, 5, 0, 20}, {0.5, 4.5, 0.5, 19.5}, {3, 2, 3, 17}};
  for (const Case& c : cases) {
    const NcRoundPart part = NcDrawnInRoundPart(FlatOutline(), c.slack);
    ASSERT_FALSE(part.Empty()) << c.slack;
    EXPECT_NEAR(*std::max_element(part.radius.begin(), part.radius.end()), c.radius, 1e-12) << c.slack;
    EXPECT_NEAR(*std::min_element(part.height.begin(), part.height.end()), c.low, 1e-12) << c.slack;
    EXPECT_NEAR(*std::max_element(part.height.begin(), part.height.end()), c.high, 1e-12) << c.slack;
  }
  EXPECT_TRUE(NcDrawnInRoundPart(FlatOutline(), 5.5).Empty());  // nothing is left
  EXPECT_TRUE(NcDrawnInRoundPart({0, 0, 0, 1}, 0.0).Empty());   // no area: a line on the axis
}

// A sweep of a tool along the Z axis against a polygon, the flat end mill
// drawn in by 0.01 and the ball by 0.003: a cut deeper than the slack
// meets it, a graze within it or a clearance does not, wherever along the
// sweep it lies.
TEST(RoundPartSweep, MeetsAPolygonWhereTheDrawnInToolReachesIt) {
  const std::vector<double> blockTop = {10, -5, 0, 20, -5, 0, 20, 5, 0, 10, 5, 0};
  const std::vector<double> blockSide = {10, -5, -10, 10, 5, -10, 10, 5, 0, 10, -5, 0};
  const std::vector<double> smallTriangle = {1, 0, 2, 2, 0, 2, 1, 1, 2};
  // The clamp's top face, x 40 to 70, y -10 to 15, at z 40.
  const std::vector<double> clampTop = {40, -10, 40, 70, -10, 40, 70, 15, 40, 40, 15, 40};
  struct Case {
    std::string what;
    bool ball;
    std::vector<double> from, to;
    const std::vector<double>* polygon;
    bool meets;
  };
  const Case cases[] = {
      {"flat bottom along the block's top", false, {0, 0, 0}, {15, 0, 0}, &blockTop, false},
      {"flat bottom 0.02 into the top", false, {0, 0, -0.02}, {15, 0, -0.02}, &blockTop, true},
      {"side 0.005 into the block's side", false, {5.005, -20, -5}, {5.005, 20, -5}, &blockSide, false},
      {"side 0.02 into the block's side", false, {5.02, -20, -5}, {5.02, 20, -5}, &blockSide, true},
      {"a face wholly inside the tool", false, {0, 0, 0}, {0, 0, 0}, &smallTriangle, true},
      {"a long pass over the block's top", false, {-20, 0, -1}, {40, 0, -1}, &blockTop, true},
      {"a pass above the block", false, {-20, 0, 1}, {40, 0, 1}, &blockTop, false},
      {"ball 0.045 deep into the clamp's edge", true, {23.762, 14.5337, 39.907}, {39.3098, 6.4748, 39.907},
       &clampTop, true},
      {"ball 0.005 deep", true, {23.762, 14.5337, 39.9471}, {39.3098, 6.4748, 39.9471}, &clampTop, true},
      {"ball 0.002 deep", true, {23.762, 14.5337, 39.9501}, {39.3098, 6.4748, 39.9501}, &clampTop, false},
      {"ball 0.01 clear", true, {23.762, 14.5337, 39.9623}, {39.3098, 6.4748, 39.9623}, &clampTop, false},
  };
  const double axis[3] = {0, 0, 1};
  const NcRoundPart flat = NcDrawnInRoundPart(FlatOutline(), 0.01);
  const NcRoundPart ball = NcDrawnInRoundPart(BallOutline(), 0.003);
  for (const Case& c : cases) {
    const std::vector<double>& polygon = *c.polygon;
    const int corners = static_cast<int>(polygon.size() / 3);
    EXPECT_EQ(NcSweptPartMeetsPolygon(c.ball ? ball : flat, c.from.data(), c.to.data(), axis, polygon.data(), corners),
              c.meets)
        << c.what;
    // The same sweep run back meets it as well or not at all.
    EXPECT_EQ(NcSweptPartMeetsPolygon(c.ball ? ball : flat, c.to.data(), c.from.data(), axis, polygon.data(), corners),
              c.meets)
        << c.what << ", run back";
  }
}

}  // namespace
