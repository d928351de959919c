/*
 * Feeds motion records to a machine driver and checks where the axes and the assemblies mounted on
 * them end up. A record goes to Move, which sets the axes at once in jump mode; in step mode the
 * same record is handed in again until Done is true. The driver works through the setup it is
 * attached to, whose options choose the motion mode and the collision pairs. Travel limits and
 * collisions found on the way are read back from the error log.
 */
#include "machine/machine_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/session_logs.h"
#include "gcode/gcode_emulator.h"
#include "gcode/motion_record.h"
#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "machine/model_file.h"
#include "machine/tests/support/machine_builders.h"
#include "machine/tests/support/mill_fixture.h"

namespace {

// Sets only the end point of a feed move. The start point and CL ID keep their defaults, so a test
// that depends on them has to fill them in.
MotionRecord Linear(float x, float y, float z) {
  MotionRecord record;
  record.kind = kRecordMotion;
  record.motionType = kMotionFeed;
  record.end[0] = x;
  record.end[1] = y;
  record.end[2] = z;
  return record;
}

class MillDriverTest : public MillTest {
 protected:
  void SetUp() override {
    MillTest::SetUp();
    driver_.Attach(&setup_);
  }
  // The driver lets go of the machine before the base class takes the mill down.
  void TearDown() override {
    driver_.SetMachine(nullptr);
    MillTest::TearDown();
  }

  MachineDriver driver_;
};

TEST(RecordAxisValueTest, NamesMapToTheRecordsFields) {
  MotionRecord record = Linear(1, 2, 3);
  record.address[1] = 45;
  record.toolAxis[0] = 0.5f;
  struct Case {
    const char* name;
    bool moves;
    float value;
  } cases[] = {{"X", true, 1}, {"Y", true, 2}, {"Z", true, 3}, {"B", true, 45}, {"C", true, 0},
               {"I", true, 0.5f}, {"K", true, 1}, {"U", false, 0}, {"Base", false, 0}};
  for (const Case& c : cases) {
    // None of the expected values is -1, so a call that returned true without writing a value
    // would be noticed.
    float value = -1;
    EXPECT_EQ(RecordAxisValue(record, String(c.name), value), c.moves) << c.name;
    if (c.moves) {
      EXPECT_FLOAT_EQ(value, c.value) << c.name;
    }
  }
  float value = 0;
  // A coordinate below -9000 stands for "not given", so the axis gets no value from it. The -9999
  // for Z in a later test relies on this.
  record.end[0] = -9000.5f;
  EXPECT_FALSE(RecordAxisValue(record, String("X"), value)) << "below -9000";
  // Records of these kinds move no axis, even with an end point filled in.
  for (std::int32_t kind : {kRecordToolChange, kRecordSettings, kRecordUnits, kRecordText}) {
    MotionRecord other = Linear(1, 2, 3);
    other.kind = kind;
    EXPECT_FALSE(RecordAxisValue(other, String("Y"), value)) << "kind " << kind;
  }
}

TEST(AxisMoverTest, StepsFollowTheMoveLength) {
  struct Case {
    float length;
    float stepLength;
    std::int32_t steps;
  } cases[] = {{0, 0.25f, 1}, {0.1f, 0.25f, 1}, {1, 0.25f, 4}, {1.1f, 0.25f, 5}, {300, 0.25f, 1000}, {1, 0, 1}};
  for (const Case& c : cases) {
    MachineAxis axis;
    axis.name = "X";
    axis.SetDefaultsFromName();
    SetupOptions options;
    options.motionMode = kMotionSteps;
    options.stepLength = c.stepLength;
    AxisMover mover(&axis);
    const MotionRecord record = Linear(c.length, 0, 0);
    mover.SetTarget(&record, options);
    EXPECT_EQ(mover.steps, c.steps) << c.length << " by " << c.stepLength;
    int moves = 0;
    // The bound lies above the largest step count, so it only ends the loop for a mover that never
    // finishes.
    while (!mover.done && moves < 2000) {
      mover.Step(kMotionSteps);
      ++moves;
    }
    EXPECT_EQ(moves, c.steps) << c.length;
    // The last step has to land on the target, with no rounding error left over from up to 1000
    // steps.
    EXPECT_FLOAT_EQ(axis.position, c.length) << c.length;
  }
}

// Each case starts from X 1, Y 0.5, Z -2 and hands one record to the driver
// once.
TEST_F(MillDriverTest, OneMoveOfEachKindOfRecord) {
  struct Case {
    const char* what;
    std::int32_t mode;
    MotionRecord record;
    float x, y, z;
    bool done, toolChanged;
  };
  // The end point of 0, 0, 0 is there to show a mistake: if the record were taken as a move, the
  // axes would leave their start.
  MotionRecord toolChange = Linear(0, 0, 0);
  toolChange.kind = kRecordToolChange;
  toolChange.tool = 2;
  MotionRecord settings = Linear(0, 0, 0);
  settings.kind = kRecordSettings;
  settings.motionType = kMotionNone;
  MotionRecord keepZ = Linear(2, 1, -9999);
  // Jump to zero ignores the record's 3, 3, 3. The last row goes from X 1 to 2 in four steps of
  // 0.25, so one call reaches 1.25 and is not done. The rows after the tool change expect
  // ToolChanged to be false again.
  const Case cases[] = {
      {"jump", kMotionJump, Linear(3, -1, -4), 3, -1, -4, true, false},
      {"tool change", kMotionJump, toolChange, 1, 0.5f, -2, true, true},
      {"settings", kMotionJump, settings, 1, 0.5f, -2, true, false},
      {"no Z value", kMotionJump, keepZ, 2, 1, -2, true, false},
      {"to zero", kMotionToZero, Linear(3, 3, 3), 0, 0, 0, true, false},
      {"first of 4 steps", kMotionSteps, Linear(2, 0.5f, -2), 1.25f, 0.5f, -2, false, false},
  };
  for (const Case& c : cases) {
    // Each case first jumps back to the common start, so it does not depend on where the row
    // before it stopped.
    setup_.options.motionMode = kMotionJump;
    const MotionRecord start = Linear(1, 0.5f, -2);
    driver_.Move(&start);
    setup_.options.motionMode = c.mode;
    MotionRecord record = c.record;
    // The start is set to where the axes stand, which makes the stepped move 1 long.
    record.start[0] = 1;
    record.start[1] = 0.5f;
    record.start[2] = -2;
    EXPECT_EQ(driver_.Move(&record), 1) << c.what;
    ExpectAxes(c.x, c.y, c.z, c.what);
    EXPECT_EQ(driver_.Done(), c.done) << c.what;
    EXPECT_EQ(driver_.ToolChanged(), c.toolChanged) << c.what;
  }
}

TEST_F(MillDriverTest, AxesCarryTheAssembliesMountedOnThem) {
  Model* top = nullptr;
  Model* nose = nullptr;
  ASSERT_EQ(tree_->FindComponent(String("TableTop"), top, true), 1);
  ASSERT_EQ(tree_->FindComponent(String("Nose"), nose, true), 1);
  const Vector3 topBefore = MinCorner(top);
  const Vector3 noseBefore = MinCorner(nose);
  const MotionRecord record = Linear(2, 1, -3);
  driver_.Move(&record);
  // X rides on Y, and both move the table against their directions.
  ExpectNear(MinCorner(top), topBefore.Add(Vector3(-2, -1, 0)), "table");
  ExpectNear(MinCorner(nose), noseBefore.Add(Vector3(0, 0, -3)), "spindle");
  // Reset has to bring the models back as well as the axis positions, hence the corner checks
  // after it.
  EXPECT_EQ(driver_.Reset(), 1);
  ExpectAxes(0, 0, 0, "after reset");
  ExpectNear(MinCorner(top), topBefore, "table after reset");
  ExpectNear(MinCorner(nose), noseBefore, "spindle after reset");
}

// A second driver on the same machine (the jog panel's) moves the axes
// between the steps of the run's driver and goes away; the run's driver
// still finishes its move on its own steps.
TEST_F(MillDriverTest, TwoDriversKeepTheirOwnAxisState) {
  setup_.options.motionMode = kMotionSteps;
  const MotionRecord run = Linear(2, 0, 0);
  driver_.Move(&run);
  ASSERT_FALSE(driver_.Done());
  {
    MachineDriver jog;
    jog.Attach(&setup_);
    // The loop below runs until X stands at -1, so the run's driver finds the axis 3 away from its
    // target of 2 instead of where its own first step left it.
    const MotionRecord jogged = Linear(-1, 0.5f, -1);
    while (!jog.Done() || Axis("X")->position != -1) jog.Move(&jogged);
  }
  // A move of 2 by 0.25 takes 8 steps, so 100 is ample and only guards against a driver that never
  // gets done.
  int steps = 0;
  while (!driver_.Done() && steps < 100) {
    driver_.Move(&run);
    ++steps;
  }
  EXPECT_LT(steps, 100);
  EXPECT_FLOAT_EQ(Axis("X")->position, 2);
}

// CheckMachine tells how far the setup has come: -1 without a machine, -2 for one without axes, -3
// for one with an axis but no assembly tree attached. Reset answers 0 for each of them.
TEST(MachineDriverReadyTest, ResetTellsWhetherTheMachineCanRun) {
  MachineDriver driver;
  EXPECT_EQ(driver.CheckMachine(), -1);
  EXPECT_EQ(driver.Reset(), 0);
  Machine bare;
  driver.SetMachine(&bare);
  EXPECT_EQ(driver.CheckMachine(), -2);
  EXPECT_EQ(driver.Reset(), 0);
  MachineAxis* axis = nullptr;
  // The result is not looked at, because an axis with default values is handed back even if there
  // is no file for X.
  LoadMachineAxis(&bare, String("X"), axis);
  bare.axes.Add(axis);
  driver.SetMachine(&bare);
  EXPECT_EQ(driver.CheckMachine(), -3);
  axis->position = 4;
  EXPECT_EQ(driver.Reset(), 0);
  EXPECT_FLOAT_EQ(axis->position, 0) << "the axes return to zero all the same";
  // The driver was declared before the machine and so outlives it; it must let go of it here.
  driver.SetMachine(nullptr);
}

// The program drives X past its travel, stays there one block and comes
// back: one report, at the CL ID of the block that passed the limit, and
// every position still reached.
TEST_F(MillDriverTest, ProgramPastTheTravelLimitIsReportedOnce) {
  setup_.options.motionMode = kMotionSteps;
  GcodeEmulator emulator;
  std::ifstream program(std::string(KOLBRANE_TEST_DATA_DIR) + "/beyond-x-travel.nc");
  ASSERT_TRUE(program.good());
  float farthest = 0;
  int moves = 0;
  for (std::string line; std::getline(program, line);) {
    emulator.SetBlockText(line + "\n");
    emulator.InterpretBlock();
    MotionRecordList& records = emulator.MakeRecords();
    while (MotionRecord* record = records.First()) {
      // Every record gets at least one Move, because Done may still be true from the record
      // before. The limit of 10000 counts the moves of the whole program, not those of one record.
      do {
        driver_.Move(record);
        farthest = std::max(farthest, Axis("X")->position);
        ++moves;
      } while (!driver_.Done() && moves < 10000);
      // The record is deleted only after the driver is done with it, since the same pointer goes
      // into each Move.
      records.Remove(record);
      delete record;
    }
  }
  EXPECT_FLOAT_EQ(farthest, 13);
  ExpectAxes(0, 0, -1, "at the end");
  const std::string log = ErrorLogText();
  const std::string report = "\tX axis position is greater than max travel limit.  at CLID 30\n";
  const std::size_t at = log.find(report);
  ASSERT_NE(at, std::string::npos) << log;
  // The axis has a limit message for as long as it stands past its travel, so a second match would
  // mean the driver reported more than the crossing.
  EXPECT_EQ(log.find("travel limit", at + report.size()), std::string::npos) << log;
}

// The head plunged into the stock held in the vise: nothing is checked
// while no pair is selected; with head and stock selected the plunge
// highlights and reports the nose and the block, and the way back up
// clears the highlight.
TEST_F(MillDriverTest, SpindlePlungedIntoTheStockIsReported) {
  mill_.AddStockAndVise();
  const MotionRecord plunge = Linear(0, 0, -10);
  const MotionRecord retract = Linear(0, 0, 0);
  // The same plunge as below, with no pair selected. If it were reported too, the search for a
  // second "collide" at the end would find it.
  driver_.Move(&plunge);
  EXPECT_FALSE(driver_.ChecksCollisions());
  driver_.Move(&retract);

  setup_.options.pairFlags[8] = 1;
  // Attached again after the flag is set, and from then on the driver checks collisions.
  driver_.Attach(&setup_);
  ASSERT_TRUE(driver_.ChecksCollisions());
  driver_.Move(&plunge);
  ExpectAxes(0, 0, -10, "plunged");
  ASSERT_EQ(driver_.Collisions().Colliding().GetCount(), 2);
  // The pointer is kept because the next move empties the colliding list. The nose comes first
  // since flag 8 lists the head before the stock.
  const Model* nose = driver_.Collisions().Colliding().GetAt(0);
  EXPECT_EQ(nose->DisplayMode, Model::kHighlighted);
  driver_.Move(&retract);
  EXPECT_EQ(nose->DisplayMode, Model::kNormal);
  const std::string log = ErrorLogText();
  const std::string report = "\tThe following components collide: Nose  Block  \n";
  const std::size_t at = log.find(report);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find("collide", at + report.size()), std::string::npos) << log;
  // A machine going away takes its groups with it.
  driver_.SetMachine(nullptr);
  // Pair flag 8 is still set in the setup, so it is the lack of a machine that ends the checking.
  EXPECT_FALSE(driver_.ChecksCollisions());
  EXPECT_EQ(driver_.Collisions().Members(CollisionGroups::kHead).GetCount(), 0);
}

}  // namespace
