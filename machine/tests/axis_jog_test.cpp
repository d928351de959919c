#include "machine/axis_jog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine_driver.h"
#include "machine/tests/support/machine_builders.h"
#include "machine/tests/support/mill_fixture.h"

namespace {

TEST(KnobScaleTest, PositionsAndKnobValuesSpanTheTravel) {
  struct Case {
    float minTravel, maxTravel, position;
    int value;
  } cases[] = {{-100, 100, 0, 50},  {-100, 100, -100, 0}, {-100, 100, 100, 100}, {-10, 0, -5, 50},
               {10, 50, 10, 0},     {10, 50, 30, 50},     {10, 50, 50, 100},     {-120, 120, -60, 25}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.position) + " in " + std::to_string(c.minTravel) + ".." +
                             std::to_string(c.maxTravel);
    EXPECT_EQ(KnobValueOfPosition(c.position, c.minTravel, c.maxTravel), c.value) << what;
    EXPECT_FLOAT_EQ(PositionOfKnobValue(c.value, c.minTravel, c.maxTravel), c.position) << what;
  }
  // Beyond the travel the knob stands at its ends; a travel of no length
  // keeps it at the start.
  EXPECT_EQ(KnobValueOfPosition(13, -12, 12), 100);
  EXPECT_EQ(KnobValueOfPosition(-13, -12, 12), 0);
  EXPECT_EQ(KnobValueOfPosition(0, 5, 5), 0);
  EXPECT_FLOAT_EQ(PositionOfKnobValue(150, -12, 12), 12);
}

TEST(GoStepTest, AStepThatWouldPassTheTargetStopsOnIt) {
  struct Case {
    float current, target, step, next;
  } cases[] = {{0, 10, 3, 3}, {9, 10, 3, 10}, {10, 5, 3, 7}, {7, 5, 3, 5},
               {1, 0, 3, 0},  {-1, 0, 3, 0},  {0, -5, 3, -3}, {-4, -5, 3, -5}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(GoStep(c.current, c.target, c.step), c.next) << c.current << " to " << c.target;
  }
}

class AxisJogTest : public MillTest {
 protected:
  // The positions GO reaches on axis 0 press by press, until it stays.
  std::vector<float> GoPresses(AxisJog& jog) {
    std::vector<float> reached;
    while (reached.size() < 20 && jog.Apply(0, JogAction::kGo) == JogBeep::kNone) {
      reached.push_back(jog.Axis(0).position);
    }
    return reached;
  }
};

TEST_F(AxisJogTest, AxesLoadWithTheirTravelAndStep) {
  AxisJog jog(setup_);
  ASSERT_EQ(jog.AxisCount(), 3);
  const AxisPanelRecord& z = jog.Axis(2);
  EXPECT_EQ(z.name, "Z");
  EXPECT_EQ(z.kind, MachineAxis::kLinear);
  EXPECT_FLOAT_EQ(z.step, 1);
  EXPECT_FLOAT_EQ(z.maxTravel, 0);
  EXPECT_FLOAT_EQ(z.minTravel, -10);
  Axis("Y")->kind = MachineAxis::kRotary;
  jog.LoadAxes();
  EXPECT_FLOAT_EQ(jog.Axis(1).step, 10) << "a rotary axis steps by 10";
}

TEST_F(AxisJogTest, GoStepsTowardsTheRowsPositionOnePressAtATime) {
  AxisJog jog(setup_);
  jog.EnterTarget(0, 10);
  jog.EnterStep(0, 3);
  EXPECT_EQ(GoPresses(jog), (std::vector<float>{3, 6, 9, 10}));
  EXPECT_EQ(jog.Apply(0, JogAction::kGo), JogBeep::kNothingMoved) << "at the position already";
  EXPECT_FLOAT_EQ(Axis("X")->position, 10);

  jog.EnterTarget(0, 5);
  EXPECT_EQ(GoPresses(jog), (std::vector<float>{7, 5}));
  jog.EnterTarget(0, 0);
  jog.EnterStep(0, 4);
  EXPECT_EQ(GoPresses(jog), (std::vector<float>{1, 0})) << "home at 0 is reached, not stepped around";
  jog.EnterTarget(0, 3);
  jog.EnterStep(0, 0);
  EXPECT_EQ(jog.Apply(0, JogAction::kGo), JogBeep::kNothingMoved) << "a step of 0 moves nothing";
}

TEST_F(AxisJogTest, EntriesAreCorrectedInPlaceWithoutMovingTheAxis) {
  AxisJog jog(setup_);
  struct Case {
    const char* what;
    float entered;
    bool isStep;
    JogBeep beep;
    float kept;
  } cases[] = {{"negative step", -2, true, JogBeep::kNegativeStep, 2},
               {"step", 0.5f, true, JogBeep::kNone, 0.5f},
               {"above the max travel", 20, false, JogBeep::kTravelLimit, 12},
               {"below the min travel", -12.5f, false, JogBeep::kTravelLimit, -12},
               {"within the travel", -3, false, JogBeep::kNone, -3}};
  for (const Case& c : cases) {
    const JogBeep beep = c.isStep ? jog.EnterStep(0, c.entered) : jog.EnterTarget(0, c.entered);
    EXPECT_EQ(beep, c.beep) << c.what;
    EXPECT_FLOAT_EQ(c.isStep ? jog.Axis(0).step : jog.Axis(0).target, c.kept) << c.what;
    EXPECT_FLOAT_EQ(Axis("X")->position, 0) << c.what;
  }
}

// X rides on Y and moves the table against its direction.
TEST_F(AxisJogTest, ButtonsAndKnobMoveOneAxisAndWhatItCarries) {
  Model* top = nullptr;
  ASSERT_EQ(tree_->FindComponent(String("TableTop"), top, true), 1);
  const Vector3 topBefore = MinCorner(top);
  // The setup's interpolated steps do not hold for moves by hand.
  setup_.options.motionMode = kMotionSteps;
  AxisJog jog(setup_);
  EXPECT_EQ(jog.Apply(0, JogAction::kEnd), JogBeep::kNone);
  ExpectAxes(12, 0, 0, "X at its end");
  EXPECT_FLOAT_EQ(jog.Axis(0).target, 12) << "the row shows where the axis went";
  EXPECT_EQ(jog.Apply(1, JogAction::kBegin), JogBeep::kNone);
  ExpectAxes(12, -8, 0, "Y at its beginning; X stays");
  ExpectNear(MinCorner(top), topBefore.Add(Vector3(-12, 8, 0)), "table");
  EXPECT_EQ(jog.MoveToKnob(2, 50), JogBeep::kNone);
  ExpectAxes(12, -8, -5, "Z halfway down");
  EXPECT_FLOAT_EQ(jog.Axis(2).target, -5);
  EXPECT_EQ(jog.Apply(0, JogAction::kReset), JogBeep::kNone);
  ExpectAxes(0, -8, -5, "X home");
  jog.ResetAll();
  ExpectAxes(0, 0, 0, "all home");
  ExpectNear(MinCorner(top), topBefore, "table home");
  EXPECT_EQ(ErrorLogText().find("travel limit"), std::string::npos);
}

TEST_F(AxisJogTest, MovesByHandAreCheckedForCollisions) {
  setup_.setupFile.SetName(ExampleFile("mill/mill.setup").c_str());
  ASSERT_EQ(setup_.ReadStockFixture(kStockAssembly), 1);
  setup_.options.pairFlags[8] = 1;
  AxisJog jog(setup_);
  EXPECT_EQ(jog.Apply(2, JogAction::kBegin), JogBeep::kNone);
  EXPECT_NE(ErrorLogText().find("\tThe following components collide: Nose  Block  \n"), std::string::npos);
}

TEST(AxisJogNamesTest, AnAxisNoRecordCanMoveStaysAndSaysSo) {
  Machine machine;
  MachineAxis* axis = nullptr;
  LoadMachineAxis(&machine, String("U"), axis);
  machine.axes.Add(axis);
  axis->maxTravel = 5;
  MachineSetup setup;
  setup.machine = &machine;
  AxisJog jog(setup);
  ASSERT_EQ(jog.AxisCount(), 1);
  EXPECT_EQ(jog.Apply(0, JogAction::kEnd), JogBeep::kNothingMoved);
  EXPECT_FLOAT_EQ(axis->position, 0);
  EXPECT_FLOAT_EQ(jog.Axis(0).position, 0);
}

TEST(AxisJogNamesTest, NoMachineNoAxes) {
  MachineSetup setup;
  AxisJog jog(setup);
  EXPECT_EQ(jog.AxisCount(), 0);
}

}  // namespace
