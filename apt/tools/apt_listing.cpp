// apt_listing file.apt: reads an APT CL file statement by statement and
// prints the toolpath, the stock and fixture primitives and the lines the
// reader wrote to the verification log.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "apt/process_line.h"
#include "apt/reader_state.h"
#include "apt/toolpath_listing.h"
#include "engine/engine_state.h"
#include "engine/verification_log.h"

namespace {

void StartEngine(const std::string& program, const std::string& logPath) {
  NcResetEngine();
  ncEngine.settings.LogFile = logPath;
  InitReaderTables();
  aptReader.programPath = program;
  ResetReaderState();
}

void PrintLog(const std::string& logPath) {
  CloseLogFile();
  std::ifstream log(logPath);
  for (std::string line; std::getline(log, line);) std::cout << "log: " << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: apt_listing file.apt\n";
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::cerr << "cannot open " << argv[1] << "\n";
    return 1;
  }
  const std::string logPath =
      (std::filesystem::temp_directory_path() / ("apt_listing-" + std::to_string(getpid()) + ".out")).string();
  std::remove(logPath.c_str());
  StartEngine(argv[1], logPath);

  int failed = 0;
  for (std::string line; std::getline(input, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++aptReader.inputLine;
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    const std::int16_t stop = NcProcessLine(buffer.data(), static_cast<int>(line.size()), true);
    failed += stop == kAptStopRejected || stop == kAptStopBadGoto;
  }
  std::cout << ToolpathListing();
  PrintLog(logPath);
  std::remove(logPath.c_str());
  std::cout << "lines " << aptReader.inputLine << " failed " << failed << "\n";
  return 0;
}
