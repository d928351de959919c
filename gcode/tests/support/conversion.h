// Runs whole-program conversions in a scratch directory (the emulator's
// log "PL.log" goes to the current directory) and returns the CL text and
// the log.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "gcode/gcode_emulator.h"
#include "gcode/tests/support/scratch_dir.h"

// The PL.log lines after its header.
inline std::string LogBody(const std::string& log) {
  std::size_t pos = 0;
  for (int i = 0; i < 4 && pos != std::string::npos; ++i) {
    pos = log.find('\n', pos);
    if (pos != std::string::npos) ++pos;
  }
  return pos == std::string::npos ? std::string() : log.substr(pos);
}

struct Conversion {
  int result = 0;
  std::string cl;
  std::string log;
};

class ConversionTest : public ScratchDirTest {
 protected:
  // Converts program text under the emulator's job.
  Conversion Convert(const std::string& program) {
    return ConvertFile(WriteFile("program.nc", program));
  }

  Conversion ConvertFile(const std::string& programPath) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    Conversion c;
    c.result = emulator.ConvertFile(programPath, PathOf("program.cl"));
    std::filesystem::current_path(previous);
    c.cl = ReadFile(PathOf("program.cl"));
    c.log = ReadFile(PathOf("PL.log"));
    return c;
  }

  // The CL lines after the four header lines.
  static std::string Body(const std::string& cl) {
    std::size_t pos = 0;
    for (int i = 0; i < 4 && pos != std::string::npos; ++i) pos = cl.find('\n', pos) + 1;
    return pos == std::string::npos || pos == 0 ? std::string() : cl.substr(pos);
  }

  GcodeEmulator emulator;
};
