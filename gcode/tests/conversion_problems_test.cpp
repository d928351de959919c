#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "gcode/tests/support/conversion.h"
#include "test_support/file_size_limit.h"

namespace {

class ConversionProblemsTest : public ConversionTest {};

// The emulator counts what it did not run as written in its own conversion
// as it logs it, refused or run otherwise alike, each line named by its
// file line and N number; a line in the controller's own words is kept
// with its file line beside it.
TEST_F(ConversionProblemsTest, ProblemLinesAreCountedAndKept) {
  const Conversion c = Convert("T1\nG1 X" + std::string(300, '1') + "\nG7.1\nN40 G0 X1 X2\nM6T5\nM30\n");
  const std::vector<std::string> expected = {"Error:\tLine 2 -  line longer than 254 characters; block skipped",
                                             "G7.1 not parsed",
                                             "Warning:\tLine 4 (N40) -  X given twice in the block; X2 used"};
  EXPECT_EQ(emulator.ProblemLines(), expected);
  EXPECT_EQ(emulator.ProblemFileLines(), (std::vector<int>{0, 3, 0}));
  EXPECT_EQ(emulator.ProblemCount(), 3) << c.log;
  for (const std::string& line : expected) EXPECT_NE(c.log.find(line + "\n"), std::string::npos) << c.log;

  Convert("T1\nG0 X1\nM30\n");
  EXPECT_EQ(emulator.ProblemCount(), 0);
  EXPECT_TRUE(emulator.ProblemLines().empty());
  EXPECT_TRUE(emulator.ProblemFileLines().empty());
}

// A log that does not reach its file is a problem of the conversion, with
// the system's reason; the previous log stays whole.
TEST_F(ConversionProblemsTest, LogThatCannotBeWrittenIsAProblem) {
  WriteFile("PL.log", "the previous log\n");
  std::string program = "T1\n";
  for (int i = 1; i <= 300; ++i) program += "G1 X" + std::string(300, '1') + "\n";
  program += "M30\n";
  const std::string path = WriteFile("program.nc", program);
  Conversion c;
  {
    FileSizeLimit limit(8192);
    c = ConvertFile(path);
  }
  EXPECT_EQ(c.result, 1);
  EXPECT_EQ(emulator.LogError(), std::strerror(EFBIG));
  EXPECT_EQ(emulator.ProblemCount(), 301);
  EXPECT_EQ(c.log, "the previous log\n");

  std::filesystem::remove(PathOf("PL.log"));
  std::filesystem::create_directory(PathOf("PL.log"));
  Convert("T1\nG0 X1\nM30\n");
  EXPECT_EQ(emulator.LogError(), "Is a directory");
  EXPECT_EQ(emulator.ProblemCount(), 1);
}

}  // namespace
