#include "machine/machine_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gcode/gcode_job.h"
#include "machine/program_runner.h"
#include "machine/tests/support/converted_program.h"
#include "machine/tests/support/mill_fixture.h"
#include "verify/run/cl_line_source.h"
#include "verify/run/simulation_input.h"
#include "verify/tests/support/run_fixture.h"

namespace {

// The bundled mill and the verifier run one G-code program together: the
// verifier's stock is the mill's block (a box of 4 by 3.5 by 1.5 inches
// whose top is at -9.75), and its lines come from the runner.
class CombinedRunTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    mill_.Load(dir_);
    mill_.AddStockAndVise();
    runner_.SetMode(kRunnerMachineAndCl);
    SetClLineSource(&read_);
  }
  void TearDown() override {
    SetClLineSource(nullptr);
    runner_.Detach();
    mill_.Unload();
    RunTest::TearDown();
  }

  // Opens the program on the machine and in the verifier as a job does.
  void Open(const char* program) {
    job_.gcodeFile = std::string(KOLBRANE_TEST_DATA_DIR) + "/" + program;
    Start();
  }
  void Start() {
    runner_.Start(&mill_.setup, &job_);
    Load({"BOX/0,0,-10.5,4,3.5,1.5"});
    FinishToolpathLoad();
    NcSimMode();
  }
  // Runs both to the end; the passes of the run loop.
  int Run() {
    StartSimulationRun();
    int passes = 1;
    while (!StepMachineRun(runner_) && passes < 10000) ++passes;
    return passes;
  }

  // The runner's lines as the verifier reads them.
  struct ReadLines : ClLineSource {
    explicit ReadLines(NcProgramRunner& runner) : runner(runner) {}
    bool NextLine(std::string& line) override {
      if (!runner.LineSource().NextLine(line)) return false;
      lines.push_back(line);
      return true;
    }
    NcProgramRunner& runner;
    std::vector<std::string> lines;
  };

  TempDirectory dir_{true};
  MillRig mill_;
  GcodeJob job_;
  NcProgramRunner runner_;
  ReadLines read_{runner_};
};

// X past its travel and back: the verifier takes every move the machine
// makes, and the limit is reported once in the machine's error log, at
// the CL ID of the block that passed it.
TEST_F(CombinedRunTest, TravelLimitIsReportedWhileTheVerifierFollows) {
  Open("beyond-x-travel.nc");
  Run();
  mill_.ExpectAxes(0, 0, -1, "at the end");
  EXPECT_FALSE(ncEngine.running);
  EXPECT_EQ(read_.lines, ConvertedClLines(job_, dir_, ""));
  const std::string log = mill_.ErrorLogText();
  const std::string report = "\tX axis position is greater than max travel limit.  at CLID 30\n";
  const std::size_t at = log.find(report);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find("travel limit", at + report.size()), std::string::npos) << log;
}

// The nose goes down through the block into the vise: the verifier cuts
// the block, and the machine reports Z past its travel and, with heads
// against fixtures selected, the nose in the vise, in the same log.
TEST_F(CombinedRunTest, SpindleIntoTheViseIsReportedWhileTheBlockIsCut) {
  mill_.setup.options.pairFlags[9] = 1;
  Open("spindle-into-vise.nc");
  const double before = Measure(top).volume;
  ASSERT_GT(before, 0);
  Run();
  mill_.ExpectAxes(0, 0, -8, "at the end");
  EXPECT_LT(Measure(top).volume, before) << "the block is cut";
  const std::string log = mill_.ErrorLogText();
  const std::size_t limit = log.find("\tZ axis position is less than min travel limit.  at CLID 30\n");
  const std::string report = "\tThe following components collide: Nose  ViseBase  at CLID 30\n";
  const std::size_t collision = log.find(report);
  EXPECT_NE(limit, std::string::npos) << log;
  ASSERT_NE(collision, std::string::npos) << log;
  EXPECT_EQ(log.find("collide", collision + report.size()), std::string::npos) << "reported at the plunge only: " << log;
}

// A program's Z is the spindle nose's: the machine's axes go to the
// programmed point, while the verifier is handed the tool tip, the job's
// set length of 4.5 below it.
TEST_F(CombinedRunTest, TheAxesCarryTheSpindleAndTheVerifierTheToolTip) {
  const std::string program = dir_.File("set-length.nc");
  WriteWholeFile(program, "%\nN10 G20 G90\nN20 T1 M6\nN30 G0 X1. Y.5 Z-5.\nN40 M30\n%\n");
  WriteWholeFile(dir_.File("set-length.job"),
                 "Gcodefile\t" + program + "\nTool Mill Apt7\t1\t0.5 0 0 0 0 0 1.25 4.5 CAT40\n");
  ASSERT_EQ(job_.Read(dir_.File("set-length.job")), 1);
  Start();
  Run();
  mill_.ExpectAxes(1, 0.5, -5, "at the programmed point");
  EXPECT_NE(std::find(read_.lines.begin(), read_.lines.end(), "30 GOTO / 1, 0.5, -9.5 "), read_.lines.end());
}

}  // namespace
