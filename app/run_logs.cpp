#include "app/run_logs.h"

#include <filesystem>

#include "app/command_line.h"
#include "app/program_extension.h"
#include "engine/verification_log.h"
#include "gcode/gcode_emulator.h"
#include "machine/run_inputs.h"
#include "machine/simulator_session.h"

namespace {

std::string MachineErrorLogBeside(const std::string& log) {
  return std::filesystem::path(log).replace_extension(".err").string();
}

// In the directory current at start-up, as the session's logs are.
std::string InStartFolder(const char* name) { return FileNameFromCurrentFolder(name); }

// The conversion log is written where the run starts until a machine is
// loaded.
std::vector<RunFile> RunLogsBeside(const std::string& log) {
  return {{"verification log", log},
          {"machine error log", MachineErrorLogBeside(log)},
          {"session log", InStartFolder(kSessionOutputLogName)},
          {"conversion log", InStartFolder(kConversionLogName)}};
}

}  // namespace

std::vector<RunFile> CommandLineRunInputs(const std::string& fileName) {
  if (fileName.empty()) return {};
  std::string extension;
  const bool jobFile = ProgramFileExtension(fileName, extension) && extension == "job";
  return RunInputFiles(FileNameFromCurrentFolder(fileName), "", jobFile);
}

std::string ClaimRunLogs(const std::string& configured, const std::vector<RunFile>& inputs, std::string& clash) {
  std::string reason;
  const std::string log = ClaimLogOffInputs(configured, RunLogsBeside, inputs, clash, reason);
  return log.empty() ? log : MachineErrorLogBeside(log);
}
