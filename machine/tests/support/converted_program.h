// The CL lines a whole conversion of a G-code program writes, its header
// included and the FINI that closes the file left out: what a run hands
// the verifier record by record must match.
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
  GcodeEmulator emulator;
  emulator.SetJob(&job);
  const std::string cl = dir.File("program.cl");
  EXPECT_EQ(emulator.ConvertFile(job.gcodeFile, cl), 1);
  std::istringstream text(ReadWholeFile(cl));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line + lineEnd);
  if (!lines.empty() && lines.back().find(" FINI ") != std::string::npos) lines.pop_back();
  return lines;
}
