#include "gcode/job_tool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gcode/gcode_text.h"

namespace {

// The family word as the job reader splits it off.
JobTool Read(const std::string& line, JobTool tool = JobTool()) {
  const std::vector<std::string> pieces = SplitTokens(line, " =(,)\t\n");
  ReadToolLine(tool, pieces.size() > 1 ? pieces[1] : "", line);
  return tool;
}

std::string Written(const JobTool& tool) {
  char buffer[512] = {};
  std::FILE* file = fmemopen(buffer, sizeof buffer - 1, "w");
  WriteToolLine(file, &tool, 1);
  std::fclose(file);
  return buffer;
}

TEST(JobToolTest, Apt7LineReadsAndWritesBack) {
  const JobTool tool = Read("Tool Mill Apt7 5 0.5 0.1 0 0 0 0 2 3 T5\n");
  EXPECT_EQ(tool.type, kToolApt7);
  EXPECT_EQ(tool.number, 5);
  EXPECT_FLOAT_EQ(tool.diameter, 0.5f);
  EXPECT_FLOAT_EQ(tool.cornerRadius, 0.1f);
  EXPECT_FLOAT_EQ(tool.height, 2.0f);
  EXPECT_FLOAT_EQ(tool.setLength, 3.0f);
  EXPECT_STREQ(tool.holderName, "T5");
  EXPECT_EQ(Written(tool),
            "Tool Mill Apt7\t5\t0.500000 0.100000 0.000000 0.000000 0.000000 0.000000 2.000000 3.000000 T5\n");
  EXPECT_EQ(Read("TOOL mill APT7 5 0.5 0 0 0 0 0 2 3").type, kToolApt7);
}

// A record cut short must not leave its set length (and the values before
// it) at 0: the line is refused and the tool stays as it was.
TEST(JobToolTest, LinesWithoutAllTheirValuesAreRefused) {
  const struct {
    const char* line;
    const char* problem;
  } cases[] = {
      {"Tool Mill Apt7 1 6 0", "fewer than 8 values"},
      {"Tool Mill Apt7 1 6 0 0 0 0 0 25", "fewer than 8 values"},
      {"Tool Mill Apt7", "no tool number"},
      {"Tool Turn Diamond 3 0.4 12 55 3", "fewer than 5 values"},
      {"Tool Turn Circle 4 6", "fewer than 2 values"},
      {"Tool Mill Form 8", "no value"},
  };
  for (const auto& c : cases) {
    JobTool tool;
    tool.number = 42;
    const std::vector<std::string> pieces = SplitTokens(c.line, " =(,)\t\n");
    EXPECT_EQ(ReadToolLine(tool, pieces[1], c.line), c.problem) << c.line;
    EXPECT_EQ(tool.number, 42) << c.line;
  }
}

TEST(JobToolTest, FormAndTurningLinesRoundTrip) {
  const char* const lines[] = {
      "Tool Turn form\t7\t1.500000\tPROF1\tHOLD\n",
      "Tool Mill Form\t8\t2.000000\tPROF2\tH2\n",
      "Tool Turn Diamond\t3\t0.400000 12.000000 55.000000 3.000000 1.000000 HD\n",
      "Tool Turn Circle\t4\t6.000000\t1.000000 HC\n",
      "Tool Turn Square\t5\t0.200000 9.000000 45.000000 1.000000 HS\n",
      "Tool Turn Triangle\t6\t0.200000 9.000000 30.000000 1.000000 HT\n",
      "Tool Turn Groove\t9\t0.100000 3.000000 20.000000 1.000000 HG\n",
  };
  for (const char* line : lines) EXPECT_EQ(Written(Read(line)), line) << line;
  const JobTool form = Read("Tool Turn Form 7 1.5 PROF1 HOLD");
  EXPECT_EQ(form.type, kToolTurning);
  EXPECT_EQ(form.shape, kShapeForm);
  EXPECT_STREQ(form.formName, "PROF1");
  EXPECT_STREQ(form.holderName, "HOLD");
}

TEST(JobToolTest, IncompleteAndUnknownLines) {
  JobTool holder;
  std::snprintf(holder.holderName, sizeof holder.holderName, "OLD");
  const JobTool diamond = Read("Tool Turn Diamond 3 0.4 12 55 3 1", holder);
  EXPECT_EQ(diamond.shape, kShapeDiamond);
  EXPECT_FLOAT_EQ(diamond.setLength, 1.0f);
  EXPECT_STREQ(diamond.holderName, "");
  EXPECT_STREQ(Read("Tool Mill Apt7 5 1 0 0 0 0 0 2 3 -X", holder).holderName, "OLD");
  const JobTool drill = Read("Tool Drill 3 1 2", holder);
  EXPECT_EQ(drill.type, 0);
  EXPECT_STREQ(drill.holderName, "OLD");
  EXPECT_EQ(Read("Tool Turn Apt7 3").type, 0);
  const JobTool longName = Read("Tool Mill Form 1 1 " + std::string(300, 'F') + " " + std::string(300, 'H'));
  EXPECT_EQ(std::string(longName.formName).size(), static_cast<std::size_t>(kToolNameSize - 1));
  EXPECT_EQ(std::string(longName.holderName).size(), static_cast<std::size_t>(kToolNameSize - 1));
}

}  // namespace
