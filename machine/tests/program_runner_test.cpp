#include "machine/program_runner.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gcode/gcode_job.h"
#include "gcode/motion_record.h"
#include "machine/machine_setup.h"
#include "machine/tests/support/converted_program.h"
#include "machine/tests/support/mill_fixture.h"
#include "machine/tests/support/work_dir.h"

namespace {

// Tool change, spindle and rapid in one block, a drill cycle, a block
// without motion, cutter compensation that holds a move back, and the end.
const char* const kProgram =
    "%\n"
    "O3000\n"
    "N10 G20 G90 G17 G40 G80\n"
    "N20 T1 M6\n"
    "N30 S1200 M3 G0 X1. Y1. Z.5\n"
    "(A COMMENT ALONE)\n"
    "N40 G81 X2. Y1. Z-.5 R.1 F10.\n"
    "N50 G80\n"
    "N60 G41 D1 G1 X3. Y2. F20.\n"
    "N70 X4.\n"
    "N80 Y3.\n"
    "N90 G40 X5. Y4.\n"
    "N100 M30\n"
    "%\n";

class ProgramRunnerTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    job_.gcodeFile = TextOfPath(Write("program.nc", kProgram));
  }

  // Steps until the program ends, handing out the lines after each step;
  // the lines in order.
  std::vector<std::string> RunAndCollect(NcProgramRunner& runner) {
    std::vector<std::string> lines;
    for (int steps = 0; steps < 10000 && runner.Step() == 1; ++steps) {
      for (std::string line; runner.NextClLine(line) == 1;) lines.push_back(line);
    }
    return lines;
  }

  GcodeJob job_;
};

TEST_F(ProgramRunnerTest, ModesDecideWhatAStepMakes) {
  NcProgramRunner runner;
  std::string line;
  EXPECT_EQ(runner.NextClLine(line), -1) << "nothing before the first step";
  EXPECT_EQ(runner.Driver(), nullptr);

  runner.Start(nullptr, &job_);
  EXPECT_FALSE(RunAndCollect(runner).empty());
  EXPECT_EQ(runner.Driver(), nullptr) << "the CL mode makes no driver";

  runner.SetMode(kRunnerMachineOnly);
  ASSERT_NE(runner.Driver(), nullptr);
  runner.Start(nullptr, &job_);
  EXPECT_TRUE(RunAndCollect(runner).empty()) << "the machine mode makes no CL lines";

  MachineDriver* driver = runner.Driver();
  runner.SetMode(kRunnerClOnly);
  EXPECT_EQ(runner.Driver(), driver) << "a driver once made stays";
}

// Handed out record by record, the lines are those of a whole conversion,
// compensated moves included; a restart gives them again.
TEST_F(ProgramRunnerTest, HandsOutTheLinesOfAWholeConversion) {
  const std::vector<std::string> converted = ConvertedClLines(job_, dir_, "\n");
  ASSERT_GT(converted.size(), 10u);
  NcProgramRunner runner;
  runner.Start(nullptr, &job_);
  EXPECT_EQ(RunAndCollect(runner), converted);
  EXPECT_EQ(runner.Step(), 0) << "the program stays ended";
  EXPECT_EQ(runner.Restart(), 1);
  EXPECT_EQ(RunAndCollect(runner), converted);
}

// Lines not yet handed out hold the runner: a step reads nothing new, and
// each line comes out once.
TEST_F(ProgramRunnerTest, PendingLinesAreHandedOutBeforeTheNextRecord) {
  NcProgramRunner runner;
  runner.Start(nullptr, &job_);
  std::string text;
  for (;;) {
    ASSERT_EQ(runner.Step(), 1);
    if (runner.PendingClLines() >= 2) break;
    while (runner.NextClLine(text) == 1) {
    }
  }
  const std::size_t pending = runner.PendingClLines();
  const int line = runner.Emulator().LinesRead();
  EXPECT_EQ(runner.Step(), 1);
  EXPECT_EQ(runner.PendingClLines(), pending);
  EXPECT_EQ(runner.Emulator().LinesRead(), line);
  for (std::size_t i = 0; i < pending; ++i) EXPECT_EQ(runner.NextClLine(text), 1);
  EXPECT_EQ(runner.NextClLine(text), -1);
}

// A block takes one step per record it makes, and one when it makes none.
// Compensation holds moves back into the steps of later blocks, so the
// blocks before it are compared.
TEST_F(ProgramRunnerTest, EachRecordOfABlockTakesOneStep) {
  std::map<std::string, int> expected;
  {
    GcodeEmulator emulator;
    emulator.SetJob(&job_);
    emulator.OpenInput(job_.gcodeFile);
    while (emulator.ReadBlock() == 1 && emulator.Block().current.text.rfind("N60", 0) != 0) {
      emulator.InterpretBlock();
      MotionRecordList& records = emulator.MakeRecords();
      int count = 0;
      for (ListNode* node = records.head; node != nullptr; node = node->next) ++count;
      records.DeleteAll();
      records.RemoveAll();
      expected[emulator.Block().current.text] = count > 0 ? count : 1;
    }
    emulator.CloseInput();
  }
  ASSERT_EQ(expected.size(), 8u);
  EXPECT_GT(expected["N40 G81 X2. Y1. Z-.5 R.1 F10.\n"], 2) << "the drill cycle's records";
  NcProgramRunner runner;
  runner.SetMode(kRunnerMachineOnly);
  runner.Start(nullptr, &job_);
  std::map<std::string, int> steps;
  while (runner.Step() == 1) ++steps[runner.Emulator().Block().current.text];
  for (const auto& [text, count] : expected) EXPECT_EQ(steps[text], count) << text;
}

// The runner on the bundled mill: the machine follows the program, an
// interpolated move keeps its record until the axes arrive, a restart
// needs a ready machine, and a setup going away leaves the driver with
// nothing of it.
class MillRunnerTest : public MillTest {
 protected:
  void SetUp() override {
    MillTest::SetUp();
    job_.gcodeFile = std::string(KOLBRANE_TEST_DATA_DIR) + "/beyond-x-travel.nc";
  }
  void TearDown() override {
    DeleteProgramRunner();
    DeleteMachineSetup();
    MillTest::TearDown();
  }

  GcodeJob job_;
};

TEST_F(MillRunnerTest, StepsMoveTheMachineAlongTheProgram) {
  NcProgramRunner runner;
  runner.SetMode(kRunnerMachineOnly);
  mill_.setup.options.motionMode = kMotionSteps;
  runner.Start(&mill_.setup, &job_);
  int steps = 0;
  float farthest = 0;
  while (runner.Step() == 1 && steps < 1000) {
    ++steps;
    farthest = std::max(farthest, mill_.Axis("X")->position);
  }
  EXPECT_FLOAT_EQ(farthest, 13);
  mill_.ExpectAxes(0, 0, -1, "at the end");
  // 12.5 inches in steps of 0.25 alone take 50 steps.
  EXPECT_GT(steps, 50);
  EXPECT_TRUE(runner.MachineNeedsRedraw()) << "the tool change at the end";
  EXPECT_FALSE(runner.MachineNeedsRedraw());
  EXPECT_EQ(runner.Restart(), 1);
  mill_.ExpectAxes(0, 0, 0, "restarted");
  runner.Detach();
  EXPECT_EQ(runner.Restart(), 0) << "no machine";
}

TEST_F(MillRunnerTest, ANewSetupDetachesTheRunsDriver) {
  RecreateProgramRunner();
  RecreateMachineSetup();
  CurrentSetup->machine = mill_.machine.get();
  CurrentSetup->options.pairFlags[8] = 1;
  NcProgramRunner& runner = *ProgramRunner();
  runner.SetMode(kRunnerMachineAndCl);
  runner.Start(CurrentSetup, &job_);
  ASSERT_TRUE(runner.Driver()->ChecksCollisions());
  RecreateMachineSetup();
  EXPECT_EQ(runner.Setup(), nullptr);
  EXPECT_EQ(runner.Driver()->CheckMachine(), -1);
  EXPECT_FALSE(runner.Driver()->ChecksCollisions());
  for (int group = 0; group < CollisionGroups::kGroupCount; ++group) {
    EXPECT_EQ(runner.Driver()->Collisions().Members(CollisionGroups::Group(group)).GetCount(), 0);
  }
  EXPECT_EQ(runner.Restart(), 0);
}

}  // namespace
