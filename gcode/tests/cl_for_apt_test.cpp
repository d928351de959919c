// The emulator's CL text is read by the APT CL interpreter without a
// failed line, and its motions land where the program put them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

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

// A helical program reads back as its helices: each turn ends on its
// programmed end point at the radius of the turn, having climbed in step
// with the angle turned.
TEST_F(ClForAptTest, HelicalArcsReadBackAsTheProgramsHelices) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kolbrane-gcode-cl-helix";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream program(dir / "helix.nc");
    program << "G21 G90 G17\nG0 X10 Y0 Z0\nG3 X-10 Y0 Z-2 I-10 J0 F100\nG3 X10 Y0 Z-4 I10 J0\n"
            << "G3 X10 Y0 Z-8 I-10 J0\nM30\n";
  }
  GcodeEmulator emulator;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  const int result = emulator.ConvertFile((dir / "helix.nc").string(), (dir / "helix.cl").string());
  std::filesystem::current_path(previous);
  ASSERT_EQ(result, 1);

  EXPECT_TRUE(ReadClTextFile((dir / "helix.cl").string(), false));
  EXPECT_EQ(host.Count("beep"), 0);
  const std::vector<ClMotion*> motions = AllMotions();
  ASSERT_GT(motions.size(), 3u);
  // The angle turned from the start at (10, 0, 0), counter-clockwise: two
  // half turns and a full one, each climbing 2 a half turn.
  double turned = 0;
  double lastAngle = 0;
  for (std::size_t n = 0; n < motions.size(); ++n) {
    const float* p = motions[n]->tip;
    EXPECT_NEAR(std::hypot(p[0], p[1]), 10, 1e-4) << n;
    const double angle = std::atan2(p[1], p[0]);
    turned += std::remainder(angle - lastAngle, 2 * std::numbers::pi);
    lastAngle = angle;
    EXPECT_NEAR(p[2], -2 * turned / std::numbers::pi, 1e-4) << n;
  }
  EXPECT_NEAR(turned, 4 * std::numbers::pi, 1e-6);
  EXPECT_EQ(motions.back()->tip[0], 10.0f);
  EXPECT_EQ(motions.back()->tip[1], 0.0f);
  EXPECT_EQ(motions.back()->tip[2], -8.0f);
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
