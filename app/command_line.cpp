#include "app/command_line.h"

#include <filesystem>

#include "app/text_trim.h"

namespace {

constexpr const char* kRunSwitch = "-RUN";
constexpr const char* kNoBarsSwitch = "-NOBARS";

}  // namespace

CommandLineSwitches ParseCommandLineSwitches(const std::vector<std::string>& arguments) {
  CommandLineSwitches switches;
  std::string fileName;
  bool beforeSwitch = true;
  for (const std::string& argument : arguments) {
    const bool run = argument == kRunSwitch;
    const bool noBars = argument == kNoBarsSwitch;
    switches.runRequest = switches.runRequest || run;
    switches.noBars = switches.noBars || noBars;
    if (run || noBars) beforeSwitch = false;
    if (!beforeSwitch) continue;
    if (!fileName.empty()) fileName += ' ';
    fileName += argument;
  }
  switches.fileName = TrimBlanks(fileName);
  return switches;
}

std::vector<std::string> CommandLineForRunningCopy(const std::vector<std::string>& arguments,
                                                   const std::string& startFolder) {
  const CommandLineSwitches switches = ParseCommandLineSwitches(arguments);
  std::vector<std::string> handed;
  if (!switches.fileName.empty()) {
    const std::filesystem::path name(switches.fileName);
    handed.push_back(name.is_absolute() || startFolder.empty()
                         ? switches.fileName
                         : (std::filesystem::path(startFolder) / name).lexically_normal().string());
  }
  if (switches.runRequest) handed.emplace_back(kRunSwitch);
  if (switches.noBars) handed.emplace_back(kNoBarsSwitch);
  return handed;
}
