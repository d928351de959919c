// Every program in data/golden/ is converted by the gcode2cl tool under the
// shipped ISO.QVN controller (and the job file of the same name, when there
// is one) and must give the CL file of the same name; where a ".log" file
// stands beside it, the emulator's log must match it too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>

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
  const std::string previous = "0 PPRINT Reverse post processing file: part.nc \nthe previous CL\n";
  WriteFile("part.cl", previous);
  const std::string tool = "cd '" + dir_.Path() + "' && '" GCODE2CL_PROGRAM "' part.nc ";
  EXPECT_NE(std::system((tool + "/dev/full 2>/dev/null").c_str()), 0);
  // 8 blocks of 512 bytes at most; the signal of a file grown too large is
  // ignored, so that the write fails instead.
  EXPECT_NE(std::system(("trap '' XFSZ; ulimit -f 8; " + tool + "part.cl 2>/dev/null").c_str()), 0);
  EXPECT_EQ(ReadFile(PathOf("part.cl")), previous);
  EXPECT_EQ(std::system((tool + "part.cl").c_str()), 0);
  EXPECT_NE(ReadFile(PathOf("part.cl")), previous);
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

// A CL file or log that is the program itself (by name, by extension or
// through a link) or the controller file is refused before anything is
// written: status 1, both named, every file as it was and no other made.
TEST_F(GoldenProgramTest, TheProgramIsNeverWrittenOver) {
  namespace fs = std::filesystem;
  const std::string program = "T1\nG0 X1 Y2 Z3\nG1 X4 F100\nM30\n";
  const std::string tool = "cd '" + dir_.Path() + "' && timeout 60 '" GCODE2CL_PROGRAM "' ";
  struct Case {
    std::string arguments, program, message;
  };
  for (const Case& c : {Case{"same.nc same.nc", "same.nc", "the CL file same.nc would be written over the program same.nc"},
                        Case{"prog.cl", "prog.cl", "the CL file prog.cl would be written over the program prog.cl"},
                        Case{"pocket.nc", "pocket.nc", "the CL file pocket.cl would be written over the program pocket.nc"},
                        Case{"PL.log out.cl", "PL.log", "the conversion log PL.log would be written over the program PL.log"},
                        Case{"-c ctl.cl ctl.nc", "ctl.nc", "the CL file ctl.cl would be written over the controller file ctl.cl"},
                        Case{"-j j.job j.nc j.job", "j.nc", "the CL file j.job would be written over the job file j.job"},
                        Case{"-j PL.log j.nc", "j.nc", "the conversion log PL.log would be written over the job file PL.log"}}) {
    SCOPED_TRACE(c.arguments);
    fs::remove_all(dir_.Path());
    fs::create_directory(dir_.Path());
    WriteFile(c.program, program);
    if (c.program == "pocket.nc") fs::create_symlink("pocket.nc", PathOf("pocket.cl"));
    if (c.program == "ctl.nc") fs::copy_file(ISO_QVN, PathOf("ctl.cl"));
    if (c.program == "j.nc") WriteFile(c.arguments.substr(3, c.arguments.find(' ', 3) - 3), "Gcodefile j.nc\n");
    const auto files = [this] {
      std::map<std::string, std::string> contents;
      for (const fs::directory_entry& entry : fs::directory_iterator(dir_.Path()))
        if (entry.path().filename() != "err.txt") contents[entry.path().filename()] = ReadFile(entry.path());
      return contents;
    };
    const auto before = files();
    EXPECT_EQ(WEXITSTATUS(std::system((tool + c.arguments + " 2>err.txt").c_str())), 1);
    EXPECT_NE(ReadFile(PathOf("err.txt")).find(c.message), std::string::npos) << ReadFile(PathOf("err.txt"));
    EXPECT_EQ(files(), before);
  }
}

// A CL file beside the program that another system wrote (a CAM system's
// own) is kept: the tool refuses it and says how to name another, which
// converts; the converter's own CL is replaced.
TEST_F(GoldenProgramTest, ACamSystemsClIsNeverReplaced) {
  const std::string cam = "PARTNO/ FROM THE CAM SYSTEM\nGOTO/1,2,3\nFINI\n";
  WriteFile("part.nc", "T1\nG1 X4 F100\nM30\n");
  WriteFile("part.cl", cam);
  const std::string tool = "cd '" + dir_.Path() + "' && timeout 60 '" GCODE2CL_PROGRAM "' part.nc ";
  EXPECT_EQ(WEXITSTATUS(std::system((tool + "2>err.txt").c_str())), 1);
  const std::string err = ReadFile(PathOf("err.txt"));
  EXPECT_NE(err.find("part.cl is kept: it was not written by this converter"), std::string::npos) << err;
  EXPECT_NE(err.find("gcode2cl ... part.nc OTHER.cl"), std::string::npos) << err;
  EXPECT_EQ(ReadFile(PathOf("part.cl")), cam);
  EXPECT_EQ(std::system((tool + "ours.cl").c_str()), 0);
  EXPECT_EQ(std::system((tool + "ours.cl").c_str()), 0);
  EXPECT_NE(ReadFile(PathOf("ours.cl")).find("GOTO"), std::string::npos);
  EXPECT_EQ(ReadFile(PathOf("part.cl")), cam);
}

// A program name as long as a file name may be converts: the private file
// the CL waits in is cut to the file system's limit.
TEST_F(GoldenProgramTest, AProgramOfTheLongestNameConverts) {
  const std::string name(252, 'p');
  WriteFile(name + ".nc", "T1\nG1 X4 F100\nM30\n");
  EXPECT_EQ(std::system(("cd '" + dir_.Path() + "' && timeout 60 '" GCODE2CL_PROGRAM "' " + name + ".nc").c_str()), 0);
  EXPECT_NE(ReadFile(PathOf(name + ".cl")).find("GOTO"), std::string::npos);
}

// A conversion stopped by SIGINT, SIGTERM or SIGHUP ends with status
// 128 + the signal and leaves neither its CL file nor its log half-written
// beside the finished ones.
TEST_F(GoldenProgramTest, AStoppedConversionLeavesNoPrivateFiles) {
  std::string program = "T1\n";
  for (int i = 1; i <= 200000; ++i) program += "G1 X" + std::to_string(i % 50) + " Y" + std::to_string(i % 7) + " F100\n";
  WriteFile("big.nc", program);
  for (const auto& [signal, status] : {std::pair<std::string, int>{"INT", 130}, {"TERM", 143}, {"HUP", 129}}) {
    SCOPED_TRACE(signal);
    // Job control keeps SIGINT for a job started in the background. The
    // signal comes twice, as timeout sends it to the job and its group.
    WriteFile("stop.sh", "cd '" + dir_.Path() + "' && set -m\n'" GCODE2CL_PROGRAM "' big.nc &\n" +
                             "for i in $(seq 1000); do ls *.part >/dev/null 2>&1 && break; sleep 0.01; done\n" +
                             "kill -" + signal + " $! $!; wait $!; echo $? > status.txt\n");
    std::system(("bash '" + PathOf("stop.sh") + "' 2>/dev/null").c_str());
    EXPECT_EQ(ReadFile(PathOf("status.txt")), std::to_string(status) + "\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      EXPECT_NE(entry.path().extension(), ".part") << entry.path();
  }
}

}  // namespace
