#include <gtest/gtest.h>

#include "gcode/tests/support/conversion.h"

namespace {

class EmulatorConversionTest : public ConversionTest {};

TEST_F(EmulatorConversionTest, ProgramGivesItsGoldenClText) {
  GcodeJob job;
  ASSERT_EQ(job.Read("data/milling-part.job"), 1);
  emulator.SetJob(&job);
  const Conversion c = ConvertFile(std::filesystem::absolute("data/milling-part.nc").string());
  EXPECT_EQ(c.result, 1);
  EXPECT_EQ(Body(c.cl), ReadFile("data/milling-part.cl"));
  EXPECT_EQ(c.log.find("not parsed"), std::string::npos) << c.log;
}

}  // namespace
