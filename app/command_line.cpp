#include "app/command_line.h"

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
