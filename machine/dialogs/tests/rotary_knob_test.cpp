#include "machine/dialogs/rotary_knob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(RotaryKnobTest, TheDotRunsClockwiseFromLowerLeftToLowerRight) {
  RotaryKnob knob;
  knob.SetRange(-50, 50);
  struct Case {
    int value;
    double angle;
  } cases[] = {{-50, 1.25 * kPi}, {0, 0.5 * kPi}, {50, -0.25 * kPi}, {25, 0.125 * kPi}};
  for (const Case& c : cases) {
    knob.SetPos(c.value);
    EXPECT_NEAR(knob.DotAngle(), c.angle, 1e-12) << c.value;
  }
  // On a 100 by 100 face: radius 51, the dot 43 pixels out, 5 across.
  knob.SetPos(50);
  const KnobDot dot = knob.Dot(100, 100);
  EXPECT_EQ(dot.x, 80);
  EXPECT_EQ(dot.y, 80);
  EXPECT_EQ(dot.radius, 5);
}

TEST(RotaryKnobTest, DraggingReadsTheValueOfTheDirection) {
  RotaryKnob knob;
  struct Case {
    const char* what;
    int dx, dy, value;
  } cases[] = {{"up", 0, 10, 50},           {"left", -10, 0, 17},          {"right", 10, 0, 83},
               {"the centre", 0, 0, 83},    {"down", 0, -10, 100},           {"left of down", -1, -10, 0},    {"lower left end", -10, -10, 0},
               {"just above it", -10, -9, 1}, {"below the lower right end", 10, -11, 100}};
  for (const Case& c : cases) EXPECT_EQ(knob.ValueAt(c.dx, c.dy), c.value) << c.what;
  // Every value's dot reads back as that value.
  knob.SetRange(-120, 120);
  for (int value = -120; value <= 120; ++value) {
    knob.SetPos(value);
    const double angle = knob.DotAngle();
    EXPECT_EQ(knob.ValueAt(static_cast<int>(std::lround(1e4 * std::cos(angle))),
                           static_cast<int>(std::lround(1e4 * std::sin(angle)))),
              value);
  }
}

TEST(RotaryKnobTest, RangeClampsTheValueAndPositionsAreTakenAsGiven) {
  RotaryKnob knob;
  knob.SetRange(0, 10);
  EXPECT_EQ(knob.Pos(), 10);
  knob.SetPos(40);
  EXPECT_EQ(knob.Pos(), 40);
  knob.SetRange(5, 5);
  EXPECT_EQ(knob.Pos(), 5);
  EXPECT_NEAR(knob.DotAngle(), 1.25 * kPi, 1e-12) << "a range of no width";
}

}  // namespace
