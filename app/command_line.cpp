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

std::string FileNameFromFolder(const std::string& fileName, const std::string& folder) {
  const std::filesystem::path name(fileName);
  if (fileName.empty() || name.is_absolute() || folder.empty()) return fileName;
  return (std::filesystem::path(folder) / name).lexically_normal().string();
}

std::string FileNameFromCurrentFolder(const std::string& fileName) {
  std::error_code unknown;
  return FileNameFromFolder(fileName, std::filesystem::current_path(unknown).string());
}

std::vector<std::string> CommandLineForRunningCopy(const std::vector<std::string>& arguments,
                                                   const std::string& startFolder) {
  const CommandLineSwitches switches = ParseCommandLineSwitches(arguments);
  std::vector<std::string> handed;
  if (!switches.fileName.empty()) handed.push_back(FileNameFromFolder(switches.fileName, startFolder));
  if (switches.runRequest) handed.emplace_back(kRunSwitch);
  if (switches.noBars) handed.emplace_back(kNoBarsSwitch);
  return handed;
}
