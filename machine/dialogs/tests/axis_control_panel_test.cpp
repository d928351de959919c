/*
 * Works the panel as a user would, through a DialogDriver, and checks the axis positions, the
 * texts, the knob and the number of redraws. The fixture supplies the application, a frame and a
 * mill; Open counts each redraw in redraws_, which tells a real move from a refused press. Two
 * tests bring their own machine to cover a rotary axis and a machine with no axes.
 */
#include "machine/dialogs/axis_control_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "machine/tests/support/mill_fixture.h"
#include "platform/application.h"
#include "platform/dialog_script.h"
#include "platform/mdi_frame.h"

namespace {

using Panel = AxisControlPanel;

// The panel over the bundled mill (X -12..12, Y -8..8, Z -10..0, all
// linear, home 0), in a frame of its own.
class AxisControlPanelTest : public MillTest {
 protected:
  void SetUp() override {
    MillTest::SetUp();
    ASSERT_TRUE(frame_->CreateFrame("Frame", {}));
  }
  // The panel closes first, since closing moves the machine's axes and both the frame and the mill
  // must still exist for that.
  void TearDown() override {
    CloseAxisControlPanel();
    frame_.reset();
    MillTest::TearDown();
  }

  Panel& Open() { return Open(setup_); }
  Panel& Open(MachineSetup& setup) {
    EXPECT_TRUE(OpenAxisControlPanel(*frame_, setup, [this] { ++redraws_; }));
    return *AxisControlPanelShown();
  }
  static int Knob(Panel& panel) { return panel.ScrollPos(Panel::kKnob); }

  // Declared before the frame so that it is built first and destroyed last; windows need a living
  // application.
  PlatformApplication application_{{}};
  std::unique_ptr<PlatformMdiFrame> frame_ = std::make_unique<PlatformMdiFrame>();
  int redraws_ = 0;
};

TEST_F(AxisControlPanelTest, OpensWithARowPerAxisAndTheFirstAxisCurrent) {
  Panel& panel = Open();
  DialogDriver user(panel);
  EXPECT_EQ(user.Caption(), "Axis control panel");
  const char* names[] = {"X", "Y", "Z"};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(user.Text(Panel::RowControl(Panel::kName, row)), names[row]);
    EXPECT_EQ(user.Text(Panel::RowControl(Panel::kPosition, row)), "0");
    EXPECT_EQ(user.Text(Panel::RowControl(Panel::kStep, row)), "1");
  }
  // Row 2 is the third row: 10019 + 2.
  EXPECT_EQ(Panel::RowControl(Panel::kGo, 2), 10021);
  EXPECT_FALSE(panel.HasControl(Panel::RowControl(Panel::kName, 3)));
  EXPECT_EQ(user.Text(Panel::kAxisType), "Linear");
  EXPECT_EQ(user.Text(Panel::kMaxTravel), "12");
  EXPECT_EQ(user.Text(Panel::kMinTravel), "-12");
  // X stands at 0 in -12..12, half of its travel.
  EXPECT_EQ(Knob(panel), 50);
  EXPECT_FALSE(OpenAxisControlPanel(*frame_, setup_, {})) << "one panel at a time";
}

TEST_F(AxisControlPanelTest, GoStepsTheAxisToThePositionTyped) {
  Panel& panel = Open();
  DialogDriver user(panel);
  const int go = Panel::RowControl(Panel::kGo, 0);
  user.Type(Panel::kPosition, "10");
  user.Type(Panel::kStep, "3");
  // Steps of 3 reach 9; the fourth press covers only the 1 that is left, and the fifth finds the
  // axis already at its target.
  for (float expected : {3.0f, 6.0f, 9.0f, 10.0f, 10.0f}) {
    user.Click(go);
    EXPECT_FLOAT_EQ(Axis("X")->position, expected);
  }
  EXPECT_EQ(redraws_, 4) << "the press that moved nothing draws nothing";
  // 10 lies 22 / 24 along the travel, 91.67 percent, and the knob shows the whole part.
  EXPECT_EQ(Knob(panel), 91);
  EXPECT_EQ(user.Text(Panel::kPosition), "10");
}

TEST_F(AxisControlPanelTest, EntriesAreCorrectedWhenLeftAndNothingMovesUntilGo) {
  Panel& panel = Open();
  DialogDriver user(panel);
  const int yPosition = Panel::RowControl(Panel::kPosition, 1);
  const int yStep = Panel::RowControl(Panel::kStep, 1);
  // The cases run in order and build on each other: "abc" brings back the -8 left by the entry
  // before it, and the empty step brings back the 2 made from -2. Entries of 20 and -9.5 stop at
  // the limits 8 and -8.
  struct Case {
    int id;
    const char* typed;
    const char* shown;
  } cases[] = {{yStep, "-2", "2"}, {yPosition, "20", "8"}, {yPosition, "-9.5", "-8"},
               {yPosition, "abc", "-8"}, {yStep, "", "2"}, {yPosition, " 4.5 ", "4.5"}};
  for (const Case& c : cases) {
    user.Type(c.id, c.typed);
    user.Leave(c.id);
    EXPECT_EQ(user.Text(c.id), c.shown) << c.typed;
  }
  EXPECT_EQ(user.Text(Panel::kMaxTravel), "8") << "the row left became current";
  ExpectAxes(0, 0, 0, "entries only");
  EXPECT_EQ(redraws_, 0);
  // The target is 4.5 and the step 2 by now, so one press ends at 2.
  user.Click(Panel::RowControl(Panel::kGo, 1));
  ExpectAxes(0, 2, 0, "one step of 2");
}

TEST_F(AxisControlPanelTest, EndsKnobAndResetsMoveTheCurrentAxis) {
  Panel& panel = Open();
  DialogDriver user(panel);
  user.Click(Panel::RowControl(Panel::kBegin, 2));
  ExpectAxes(0, 0, -10, "Z at its beginning");
  EXPECT_EQ(user.Text(Panel::RowControl(Panel::kPosition, 2)), "-10");
  EXPECT_EQ(user.Text(Panel::kMinTravel), "-10");
  // The lowest travel is the knob's minimum, even though Z has its home at the other end.
  EXPECT_EQ(Knob(panel), 0);
  user.Click(Panel::RowControl(Panel::kEnd, 0));
  ExpectAxes(12, 0, -10, "X at its end");
  EXPECT_EQ(Knob(panel), 100);

  // Pressing END in Y's row is what makes Y current, so the knob below turns Y.
  user.Click(Panel::RowControl(Panel::kEnd, 1));
  // A quarter of the 16 units from -8 to 8 is 4, which gives -4.
  user.Scroll(Panel::kKnob, kScrollThumb, 25);
  ExpectAxes(12, -4, -10, "Y a quarter along its travel");
  EXPECT_EQ(user.Text(Panel::RowControl(Panel::kPosition, 1)), "-4");
  EXPECT_EQ(Knob(panel), 25);

  // Reset touches the current axis alone; X and Z keep their places until Reset all.
  user.Click(Panel::kReset);
  ExpectAxes(12, 0, -10, "Y home");
  user.Click(Panel::kResetAll);
  ExpectAxes(0, 0, 0, "all home");
  EXPECT_EQ(user.Text(Panel::kMaxTravel), "8") << "Y stays current";
}

TEST_F(AxisControlPanelTest, ClosingSendsEveryAxisHomeAndLetsThePanelOpenAgain) {
  Panel& panel = Open();
  DialogDriver(panel).Click(Panel::RowControl(Panel::kEnd, 0));
  // Taken after the move to the end, so the later check counts only redraws caused by closing.
  const int before = redraws_;
  DialogDriver(panel).Click(Panel::kClose);
  EXPECT_EQ(AxisControlPanelShown(), nullptr);
  ExpectAxes(0, 0, 0, "closed");
  EXPECT_GT(redraws_, before);
  // Opening again frees the panel closed before, so the first reference must not be used from here
  // on.
  Panel& again = Open();
  DialogDriver(again).PressEscape();
  EXPECT_EQ(AxisControlPanelShown(), nullptr);
}

// Covers the smallest layout, where the row's controls all have the plain ids of row 0.
TEST_F(AxisControlPanelTest, AMachineOfOneRotaryAxisHasOnlyTheFirstRow) {
  Machine table;
  MachineAxis* axis = nullptr;
  LoadMachineAxis(&table, String("A"), axis);
  axis->maxTravel = 90;
  axis->minTravel = -90;
  table.axes.Add(axis);
  MachineSetup setup;
  setup.machine = &table;
  Panel& panel = Open(setup);
  DialogDriver user(panel);
  EXPECT_TRUE(panel.HasControl(Panel::kGo));
  EXPECT_FALSE(panel.HasControl(Panel::RowControl(Panel::kName, 1)));
  EXPECT_EQ(user.Text(Panel::kAxisType), "Rotary");
  // The rotary axis starts with a step of 10, where the mill's linear axes start with 1.
  EXPECT_EQ(user.Text(Panel::kStep), "10");
  user.Click(Panel::kEnd);
  EXPECT_FLOAT_EQ(axis->position, 90);
  // The machine is local to this test, so the panel has to close here; TearDown would come after
  // the machine is gone.
  CloseAxisControlPanel();
  EXPECT_FLOAT_EQ(axis->position, 0);
}

// The current row is 0 but no row exists, so the knob handler must return before it asks the jog
// for an axis.
TEST_F(AxisControlPanelTest, AMachineWithoutAxesHasNoRowsAndNothingToMove) {
  Machine bare;
  MachineSetup setup;
  setup.machine = &bare;
  Panel& panel = Open(setup);
  EXPECT_EQ(panel.RowCount(), 0);
  DialogDriver user(panel);
  EXPECT_TRUE(user.Click(Panel::kResetAll));
  EXPECT_TRUE(user.Scroll(Panel::kKnob, kScrollThumb, 30));
  // Closes while the local machine still exists, and shows that sending no axes home works too.
  EXPECT_TRUE(user.Click(Panel::kClose));
  EXPECT_EQ(AxisControlPanelShown(), nullptr);
}

}  // namespace
