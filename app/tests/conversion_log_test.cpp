/*
 * Writes small log files and checks that only lines starting with "Error:" are counted, while the
 * header, warnings and indented continuation lines are not.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/conversion_log.h"

namespace {

TEST(ConversionLog, CountsTheErrorLinesAfterTheHeader) {
  const std::string path = ::testing::TempDir() + "conversion-log-test.log";
  std::ofstream(path, std::ios::binary) << "Log file for input file:  part.nc\r\nVersion 1.1\r\n\r\n"
                                        << "Error:\tLine 1 -  line longer than 254 characters; block skipped\n"
                                        << "Warning:\tLine 4 -  unknown letter Q\n"
                                        << "  Error in a continuation is not a new problem\n";
  EXPECT_EQ(CountConversionProblems(path), 1);
  // Opening the stream again truncates the file, leaving a header alone.
  std::ofstream(path, std::ios::binary) << "Log file for input file:  part.nc\nVersion 1.1\n\n";
  EXPECT_EQ(CountConversionProblems(path), 0);
  // A log that does not exist counts as no problems.
  EXPECT_EQ(CountConversionProblems(path + ".missing"), 0);
}

}  // namespace
