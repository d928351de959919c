#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "support/run_fixture.h"
#include "verify/run/batch_run.h"
#include "verify/run/run_control.h"
#include "verify/run/toolpath_loading.h"

namespace {

// Opens programs as the shell's File > Open does.
class LoadingHost : public RecordingHost {
 public:
  bool LoadToolpath(const std::string& path, int kind) override {
    SplitToolpathFileName(path);
    return ::LoadToolpath(path, kind);
  }
};

class BatchRun : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    SetNcHost(&loading);
    dir = ::testing::TempDir() + "kolbrane-batch-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir);
  }

  void TearDown() override {
    CloseBatchFile();
    std::filesystem::remove_all(dir);
    RunTest::TearDown();
  }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::vector<std::string> StatusTexts() const { return loading.Texts("status"); }

  LoadingHost loading;
  std::string dir;
};

// A box stock and one plunge of a flat tool.
std::string Program(int x) {
  return "BOX/20,15,5,40,30,10\nCUTTER/8,0,0,0,0,0,30\n1 GOTO/" + std::to_string(x) +
         ",20,40\n2 GOTO/" + std::to_string(x) + ",20,8\n3 GOTO/" + std::to_string(x) + ",20,40\n";
}

TEST_F(BatchRun, RunsEveryProgramToItsEndAndReturnsToAnOrdinaryRun) {
  const std::string first = Write("first.apt", Program(25));
  const std::string second = Write("second.apt", Program(35));
  const std::string batch = Write("two.bat", first + "\r\n\n" + second + "\n");
  ASSERT_TRUE(ReadBatchFile(batch));
  EXPECT_EQ(ncEngine.runState, kNcRunBatchPrepared);
  NcSimMode();
  Run(kNcGotoNextClPoint);  // a batch runs each program to its end whatever the target
  EXPECT_EQ(ncEngine.runState, kNcRunOrdinary);
  EXPECT_FALSE(ncEngine.running);
  EXPECT_EQ(LogLinesStarting("End of simulation file").size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(dir + "first.wip"));
  EXPECT_TRUE(std::filesystem::exists(dir + "second.wip"));
  // The second program is the one in hand, cut where it plunged.
  EXPECT_EQ(ncEngine.programBaseName, "second");
  // The view was fitted to each program's stock: find the plunge's cell and
  // the stock top through the view's transform.
  const float* m = top->imageTransform;
  const int column = static_cast<int>(m[0] * 35 + m[4] * 20 + m[8] * 10 + m[12]);
  const int row = static_cast<int>(m[1] * 35 + m[5] * 20 + m[9] * 10 + m[13]);
  const float stockTop = m[2] * 35 + m[6] * 20 + m[10] * 10 + m[14];
  const Dexblock* cell = Cell(top, column, row);
  ASSERT_NE(cell, nullptr);
  EXPECT_LT(cell->nearDepth, stockTop - 1.0f);
}

TEST_F(BatchRun, AMissingOrEmptyBatchFileLoadsNothing) {
  struct Case {
    std::string path;
    const char* error;
  };
  const Case cases[] = {{dir + "missing.bat", "No such file or directory"},
                        {Write("empty.bat", ""), "No data available"},
                        {Write("blank.bat", "\n\r\n"), "No data available"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(ReadBatchFile(c.path));
    EXPECT_EQ(StatusTexts().back(), "Unable to open batch file '" + c.path + "': " + c.error);
    EXPECT_EQ(ncEngine.runState, kNcRunOrdinary);
    EXPECT_EQ(ncEngine.toolpath, nullptr);
  }
  const std::string longest = Write("long.bat", "\n" + std::string(4097, 'p') + "\n" + dir + "part.apt\n");
  EXPECT_FALSE(ReadBatchFile(longest));
  EXPECT_EQ(StatusTexts().back(), "Line 2 of `" + longest + "' is longer than 4096 characters.");
  EXPECT_EQ(ncEngine.runState, kNcRunOrdinary);
}

}  // namespace
