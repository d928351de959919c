// The CL lines a whole conversion of a G-code program writes, after the CL
// file's header: what a run hands the verifier record by record must match.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gcode/gcode_emulator.h"
#include "gcode/gcode_job.h"
#include "test_support/temp_directory.h"

// Each line ends with lineEnd; the CL file is written into dir.
inline std::vector<std::string> ConvertedClLines(GcodeJob& job, const TempDirectory& dir, const char* lineEnd) {
  constexpr int kHeaderLines = 4;
  GcodeEmulator emulator;
  emulator.SetJob(&job);
  const std::string cl = dir.File("program.cl");
  EXPECT_EQ(emulator.ConvertFile(job.gcodeFile, cl), 1);
  std::istringstream text(ReadWholeFile(cl));
  std::vector<std::string> lines;
  int header = kHeaderLines;
  for (std::string line; std::getline(text, line);) {
    if (header-- <= 0) lines.push_back(line + lineEnd);
  }
  return lines;
}
