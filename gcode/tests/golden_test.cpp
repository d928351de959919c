// Every program in data/golden/ is converted by the gcode2cl tool under the
// shipped ISO.QVN controller (and the job file of the same name, when there
// is one) and must give the CL file of the same name; where a ".log" file
// stands beside it, the emulator's log must match it too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gcode/tests/support/scratch_dir.h"

namespace {

class GoldenProgramTest : public ScratchDirTest {};

TEST_F(GoldenProgramTest, EachProgramGivesItsCl) {
  namespace fs = std::filesystem;
  int programs = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("data/golden")) {
    const fs::path source = entry.path();
    if (source.extension() != ".nc") continue;
    ++programs;
    const std::string name = source.stem().string();
    SCOPED_TRACE(name);
    fs::copy_file(source, PathOf(source.filename().string()), fs::copy_options::overwrite_existing);
    fs::path job = source;
    job.replace_extension(".job");
    const std::string jobOption = fs::exists(job) ? " -j '" + fs::absolute(job).string() + "'" : "";
    // A program that never ends is stopped by the time limit and fails.
    const std::string command = "cd '" + dir_.Path() + "' && timeout 60 '" GCODE2CL_PROGRAM "' -c '" ISO_QVN "'" +
                                jobOption + " " + name + ".nc " + name + ".cl";
    ASSERT_EQ(std::system(command.c_str()), 0);
    fs::path expected = source;
    EXPECT_EQ(ReadFile(PathOf(name + ".cl")), ReadFile(expected.replace_extension(".cl").string()));
    if (fs::exists(expected.replace_extension(".log"))) {
      EXPECT_EQ(ReadFile(PathOf("PL.log")), ReadFile(expected.string()));
    }
  }
  EXPECT_GT(programs, 0);
}

// A CL file that cannot be written whole fails the tool and leaves the
// previous CL file as it was.
TEST_F(GoldenProgramTest, AnUnwrittenClFailsTheTool) {
  std::string program = "T1\n";
  for (int i = 1; i <= 2000; ++i) program += "G1 X" + std::to_string(i) + " F100\n";
  WriteFile("part.nc", program);
  WriteFile("part.cl", "the previous CL\n");
  const std::string tool = "cd '" + dir_.Path() + "' && '" GCODE2CL_PROGRAM "' part.nc ";
  EXPECT_NE(std::system((tool + "/dev/full 2>/dev/null").c_str()), 0);
  // 8 blocks of 512 bytes at most; the signal of a file grown too large is
  // ignored, so that the write fails instead.
  EXPECT_NE(std::system(("trap '' XFSZ; ulimit -f 8; " + tool + "part.cl 2>/dev/null").c_str()), 0);
  EXPECT_EQ(ReadFile(PathOf("part.cl")), "the previous CL\n");
  EXPECT_EQ(std::system((tool + "part.cl").c_str()), 0);
  EXPECT_NE(ReadFile(PathOf("part.cl")), "the previous CL\n");
}

// The tool leaves PL.log to be read: a CL file written is status 0,
// whatever problems the log names. A controller's option words in lower
// case are read, not refused.
TEST_F(GoldenProgramTest, TheToolsStatusDoesNotJudgeTheLog) {
  WriteFile("lathe.qvn", "// Section General\nOperation\t\tLathe\n\n// Section Others\nXInDiameter\t\tno\n");
  const std::string tool = "cd '" + dir_.Path() + "' && timeout 60 '" GCODE2CL_PROGRAM "' -c lathe.qvn ";
  for (const auto& [program, line] : {std::pair<std::string, std::string>{"T1\nG1 X" + std::string(300, '1') + "\n",
                                                                          "line longer than 254 characters"},
                                      {"", "the program holds no blocks"},
                                      {"%\n%\n", "the program holds no blocks"}}) {
    WriteFile("part.nc", program);
    EXPECT_EQ(std::system((tool + "part.nc").c_str()), 0) << program;
    EXPECT_NE(ReadFile(PathOf("PL.log")).find(line), std::string::npos) << program;
  }
}

// The tool refuses, with the reason, a controller file that is none (the
// check it shares with the headless run) and a log it could not write.
TEST_F(GoldenProgramTest, WhatCannotBeReadOrWrittenFailsTheTool) {
  WriteFile("part.nc", "T1\nG1 X" + std::string(300, '1') + "\n");
  WriteFile("empty.qvn", "");
  const std::string tool = "cd '" + dir_.Path() + "' && timeout 60 '" GCODE2CL_PROGRAM "' ";
  EXPECT_NE(std::system((tool + "-c empty.qvn part.nc 2>err.txt").c_str()), 0);
  EXPECT_EQ(ReadFile(PathOf("err.txt")), "cannot read the controller file empty.qvn: is empty\n");
  // A job that is empty, of other bytes or with a bad record is refused, never ignored.
  WriteFile("empty.job", "");
  WriteFile("random.job", std::string("\x13\x9c\xe0 X7\n\xfa\x01", 8));
  WriteFile("bad.job", "Gcodefile part.nc\nDcode 1 nan\n");
  for (const auto& [job, reason] : {std::pair<std::string, std::string>{"empty.job", "no job record in it"},
                                    {"random.job", "no job record in it"},
                                    {"bad.job", "line 2: Dcode: value \"nan\" is not a number"}}) {
    EXPECT_NE(std::system((tool + "-j " + job + " part.nc 2>err.txt").c_str()), 0) << job;
    EXPECT_EQ(ReadFile(PathOf("err.txt")), "cannot read " + job + ": " + reason + "\n");
  }
  std::filesystem::create_directory(PathOf("PL.log"));
  EXPECT_NE(std::system((tool + "part.nc 2>err.txt").c_str()), 0);
  EXPECT_EQ(ReadFile(PathOf("err.txt")), "cannot write PL.log: Is a directory\n");
}

}  // namespace
