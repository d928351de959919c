#include "verify/run/simulation_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "apt/reader_state.h"
#include "apt/tests/support/reader_fixture.h"
#include "engine/dexblock.h"
#include "engine/toolpath.h"
#include "verify/run/cl_line_source.h"
#include "verify/tests/support/run_fixture.h"

namespace {

struct TimeCase {
  const char* caption;
  std::vector<std::string> lines;
  float seconds;  // of the last motion
};

// The time of a motion: the travel from the previous motion at the modal
// feed, per minute or per spindle revolution; rapid and over-fast moves
// take none.
TEST_F(ReaderTest, MotionTimeFollowsTheModalFeedState) {
  const std::vector<TimeCase> cases = {
      {"per minute", {"FEDRAT/IPM,60", "GOTO/0,0,0", "GOTO/3,4,0"}, 5.0f},
      {"rapid", {"FEDRAT/IPM,60", "GOTO/0,0,0", "RAPID", "GOTO/3,4,0"}, 0.0f},
      {"faster than the largest feed", {"FEDRAT/IPM,200000", "GOTO/0,0,0", "GOTO/3,4,0"}, 0.0f},
      {"per revolution", {"SPINDL/RPM,100,CLW", "FEDRAT/IPR,0.5", "GOTO/0,0,0", "GOTO/3,4,0"}, 6.0f},
      {"per revolution, spindle off", {"FEDRAT/IPR,0.5", "GOTO/0,0,0", "GOTO/3,4,0"}, 0.0f},
      {"first motion", {"FEDRAT/IPM,60", "GOTO/3,4,0"}, 0.0f},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.caption);
    InitReaderTables();
    ncEngine.machiningTime = 0.0;
    Lines(c.lines);
    const std::vector<ClMotion*> motions = AllMotions();
    ASSERT_FALSE(motions.empty());
    EXPECT_NEAR(motions.back()->time, c.seconds, 1e-4f);
    double total = 0.0;
    for (const ClMotion* m : motions) total += m->time;
    EXPECT_NEAR(ncEngine.machiningTime, total, 1e-6);
  }
}

// The chords of a circle carry no state of their own; they are timed at
// the feed in force all the same.
TEST_F(ReaderTest, CircleChordsTakeTravelTime) {
  Lines({"CUTTER/0.25", "FEDRAT/IPM,60", "GOTO/1,0,0", "CIRCLE/0,0,0,0,0,1,1", "GOTO/0,1,0"});
  double time = 0.0;
  for (const ClMotion* m : AllMotions()) time += m->time;
  EXPECT_NEAR(time, M_PI / 2.0, 0.02);  // a quarter of the unit circle at 1 a second
}

class ToolpathInput : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    path = ::testing::TempDir() + "kolbrane-input-" + std::to_string(getpid()) + ".apt";
    ncEngine.engineMode = kNcModeSetup;
    ncEngine.loadingProgram = 1;
  }
  void TearDown() override {
    CloseSimulationInput();
    std::remove(path.c_str());
    RunTest::TearDown();
  }

  void Write(const std::vector<std::string>& lines) {
    std::ofstream file(path);
    for (const std::string& line : lines) file << line << "\n";
  }

  // Reads the program and runs it to the end as the shell's run loop does.
  void ReadAndRun(bool runTime) {
    ncEngine.runTimeRead = runTime;
    ASSERT_TRUE(ReadToolpathForSimulation(path, kNcInputClText));
    NcSimMode();
    StartSimulationRun();
    for (int calls = 0; calls < 10000 && !SimulateNextMotion(); ++calls) {
    }
  }

  // Every segment of the grid, as a list of numbers.
  std::vector<double> GridContents() const {
    std::vector<double> values;
    for (const Dexblock* cell : top->cells)
      for (const Dexblock* s = cell; s != nullptr; s = s->next)
        values.insert(values.end(), {s->nearDepth, s->farDepth, double(s->nearCode), double(s->farCode)});
    return values;
  }

  std::string path;
};

// Reading a motion ahead of the cut cuts the same part, with the same
// reports, as reading the whole program first; tool groups are released
// as the run leaves them.
TEST_F(ToolpathInput, RunTimeReadingCutsAsPreReadingDoes) {
  Write({"BOX/20,15,5,40,30,10", "FBOX/46,15,5,8,30,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/20,15,40",
         "2 GOTO/10,10,8", "3 GOTO/30,10,8", "LOADTL/2", "CUTTER/4,0,0,0,0,0,30", "4 GOTO/30,20,40",
         "RAPID", "5 GOTO/30,20,7", "6 GOTO/44,20,7", "7 GOTO/44,20,40"});
  ReadAndRun(false);
  const std::vector<double> whole = GridContents();
  const std::vector<std::string> wholeErrors = LogLinesStarting("Error:");
  ASSERT_FALSE(wholeErrors.empty());
  EXPECT_EQ(wholeErrors.front(), "Error: Rapid material cut from CLID 4 to 5");

  ResetSimulation();
  CloseLogFile();
  std::remove(logPath.c_str());
  ncEngine.logFirstWrite = 1;
  ReadAndRun(true);
  EXPECT_EQ(GridContents(), whole);
  EXPECT_EQ(LogLinesStarting("Error:"), wholeErrors);
  EXPECT_EQ(LogLinesStarting("End of simulation file"), std::vector<std::string>{"End of simulation file "});
  EXPECT_FALSE(ncEngine.running);
  // Only the group the run ended in is left.
  ASSERT_NE(ncEngine.toolpath, nullptr);
  EXPECT_EQ(ncEngine.toolpath->next, nullptr);
}

// Run-time reading counts an over-long line as an error line and tells
// where to find it when the motion after it is read.
TEST_F(ToolpathInput, AnOverLongLineIsAnErrorLineOfTheRunTimeRead) {
  Write({"BOX/20,15,5,40,30,10", "CUTTER/8", "1 GOTO/20,15,40", "PPRINT " + std::string(10001, 'x'),
         "2 GOTO/20,15,12"});
  ReadAndRun(true);
  const std::string summary = "The file '" + path + "' has error in 1 of 5 lines. See " + logPath + " for details";
  EXPECT_EQ(LogLinesStarting("The file"), std::vector<std::string>{summary});
  EXPECT_EQ(LogLinesStarting("Error Line #4: longer than 10000 characters").size(), 1u);
}

TEST_F(ToolpathInput, AMissingFileLeavesAnEmptyToolpath) {
  EXPECT_FALSE(ReadToolpathForSimulation(path + ".none", kNcInputClText));
  EXPECT_EQ(ncEngine.toolpath, nullptr);
  EXPECT_EQ(ncEngine.currentTool, nullptr);
  ASSERT_FALSE(LogLinesStarting("Unable to open").empty());
}

// Lines handed over by a machine-simulation run go through the same
// interpreter; the end of the lines ends the run as the end of a file does.
TEST_F(ToolpathInput, ExternalLinesAreReadMotionByMotion) {
  struct Lines : ClLineSource {
    std::vector<std::string> lines{"CUTTER/8", "1 GOTO/20,15,40", "2 GOTO/20,15,8"};
    std::size_t next = 0;
    bool NextLine(std::string& line) override {
      if (next == lines.size()) return false;
      line = lines[next++];
      return true;
    }
  } source;
  SetClLineSource(&source);
  FinishToolpathLoad();
  EXPECT_TRUE(ncEngine.externalInput);
  EXPECT_EQ(ReadNextMotion(), 1);
  EXPECT_EQ(ReadNextMotion(), 1);
  EXPECT_EQ(ReadNextMotion(), 0);
  EXPECT_EQ(LogLinesStarting("End of simulation file"), std::vector<std::string>{"End of simulation file "});
  SetClLineSource(nullptr);
  ASSERT_NE(ncEngine.toolpath, nullptr);
  EXPECT_EQ(ncEngine.toolpath->firstMotion->next->clId, 2);
}

}  // namespace
