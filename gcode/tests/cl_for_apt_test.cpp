// The emulator's CL text is read by the APT CL interpreter without a
// failed line, and its motions land where the program put them.
#include <gtest/gtest.h>

#include <filesystem>

#include "apt/tests/support/reader_fixture.h"
#include "gcode/gcode_emulator.h"
#include "verify/run/toolpath_loading.h"

namespace {

class ClForAptTest : public ReaderTest {};

TEST_F(ClForAptTest, ConvertedProgramReadsWithoutErrors) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kolbrane-gcode-cl-for-apt";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path program = std::filesystem::absolute("data/milling-part.nc");
  GcodeJob job;
  ASSERT_EQ(job.Read("data/milling-part.job"), 1);
  GcodeEmulator emulator;
  emulator.SetJob(&job);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  const int result = emulator.ConvertFile(program.string(), (dir / "part.cl").string());
  std::filesystem::current_path(previous);
  ASSERT_EQ(result, 1);

  EXPECT_TRUE(ReadClTextFile((dir / "part.cl").string(), false));
  EXPECT_EQ(host.Count("beep"), 0);
  const std::vector<ClTool*> tools = Tools();
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tools[0]->toolId, 1);
  EXPECT_FLOAT_EQ(tools[0]->radius, 3.0f);
  const std::vector<ClMotion*> motions = AllMotions();
  ASSERT_FALSE(motions.empty());
  EXPECT_FLOAT_EQ(motions.back()->tip[0], 40.0f);
  EXPECT_FLOAT_EQ(motions.back()->tip[2], 10.0f);
  std::filesystem::remove_all(dir);
}

// The CL files of the golden programs (compensated paths, full circles, unit
// changes, cycles, called programs) read without a failed line too.
TEST_F(ClForAptTest, GoldenClFilesReadWithoutErrors) {
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("data/golden")) {
    if (entry.path().extension() != ".cl") continue;
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_TRUE(ReadClTextFile(entry.path().string(), false));
    EXPECT_EQ(host.Count("beep"), 0);
    host.calls.clear();
  }
}

}  // namespace
