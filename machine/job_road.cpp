#include "machine/job_road.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/verification_log.h"
#include "foundation/regular_file.h"
#include "gcode/cl_writer.h"
#include "gcode/controller_config.h"
#include "gcode/current_job.h"
#include "gcode/gcode_job.h"
#include "gcode/gcode_text.h"
#include "gcode/job_stock_fixture.h"
#include "graphics/placeholder_text.h"
#include "machine/machine_setup.h"
#include "machine/program_runner.h"
#include "resources/string_table.h"
#include "verify/run/simulation_input.h"

JobFiles JobFilesBeside(const std::string& path, const std::string& extension) {
  const std::string base = path.substr(0, path.size() - std::min(extension.size(), path.size()));
  return {base + "job", base + "cl"};
}

std::string ConversionClPath(const std::string& clPath) {
  constexpr int kSiblingNames = 99;
  const std::string base = clPath.substr(0, clPath.size() - std::min<std::size_t>(3, clPath.size()));
  for (int number = 1; number <= kSiblingNames; ++number) {
    const std::string path = number == 1 ? clPath : base + "-" + std::to_string(number) + ".cl";
    if (ConversionMayReplace(path)) return path;
  }
  return clPath;
}

int FillJob(GcodeJob& job, const std::string& path, int kind) {
  SetWaitCursor(1);
  int result = 0;
  if (kind == kJobKindJobFile) {
    result = job.Read(path);
    if (const std::string problem = result == 1 ? ReadJobStockFixture(job) : ""; !problem.empty()) {
      ClearPendingJobSolids();
      job.SetFileError(problem);
      result = kJobParsingFailure;
    }
  } else {
    result = job.ScanProgramTools(path);
    // A program that cannot be read is no job file: its message names the
    // file as the program.
    if (result == kJobNotOpened) result = kJobFileNotOpened;
  }
  SetWaitCursor(0);
  return result;
}

int ConvertJobProgram(const std::string& clPath) {
  NcProgramRunner* runner = ProgramRunner();
  if (runner == nullptr || currentGcodeJob == nullptr) return kJobNotOpened;
  const GcodeJob& job = *currentGcodeJob;
  GcodeEmulator& emulator = runner->Emulator();
  emulator.CloseInput();
  emulator.SetJob(currentGcodeJob);
  if (!JobControllerProblem(job).empty()) return kJobControllerNotRead;
  if (!job.controllerFile.empty()) emulator.LoadController(job.controllerFile);
  // An unread program must not let an old CL file pass for the new one.
  if (!JobProgramReadable(job)) return kJobFileNotOpened;
  const std::string program = job.ProgramPath();
  if (!LoadJobKinematics(emulator, job)) return kJobMachineNotRead;
  SetWaitCursor(1);
  const int result = emulator.ConvertFileAside(program, clPath);
  SetWaitCursor(0);
  emulator.CloseInput();
  emulator.FreeMachine();
  // A CL file not written whole is never read as if it were.
  return !program.empty() && result != 1 ? kJobFileNotCreated : result;
}

namespace {

// The tools made up for a program opened without a job are named in the
// log with their size, as the default tool of an APT program is: their
// set length of 0 puts each tip where the program puts the spindle nose.
void LogMadeUpTools(const GcodeJob& job) {
  const bool inch = job.programUnit == kJobUnitUnknown ? ncEngine.settings.InchUnits != 0
                                                        : job.programUnit == kJobUnitInch;
  const char* unit = inch ? "in" : "mm";
  for (int i = 0; i < std::clamp(job.toolCount, 0, kJobTools); ++i) {
    const JobTool& tool = job.tools[i];
    if (!tool.madeUp) continue;
    WriteLogText(FormatMessageText(IDS_JOB_MADE_UP_TOOL, tool.number, FloatDigits(tool.diameter), unit,
                                   CutHeight(tool), unit));
  }
}

}  // namespace

int ReadConvertedJobProgram(const std::string& clPath, bool& read) {
  NcProgramRunner* runner = ProgramRunner();
  const std::string converted = runner != nullptr ? runner->Emulator().PendingOutput() : std::string();
  read = !converted.empty() && ReadConvertedProgramForVerifier(converted, clPath);
  if (currentGcodeJob != nullptr) LogMadeUpTools(*currentGcodeJob);
  return PutConvertedClInPlace();
}

int PutConvertedClInPlace() {
  NcProgramRunner* runner = ProgramRunner();
  return runner != nullptr && runner->Emulator().PutOutputInPlace() ? 1 : kJobFileNotCreated;
}

void PutJobProgramOnSetup(MachineSetup& setup, const GcodeJob& job) {
  const std::string program = job.gcodeFile.empty() ? job.fileName : job.ProgramPath();
  setup.program.SetName(program.c_str());
}

bool LoadJobKinematics(GcodeEmulator& emulator, const GcodeJob& job) {
  emulator.FreeMachine();
  if (job.numberOfAxes <= 3) return true;
  emulator.LoadMachine(job.PathBesideJob(job.machineFile));
  return emulator.HasMachine();
}

bool JobProgramReadable(const GcodeJob& job) {
  const std::string program = job.ProgramPath();
  if (program.empty()) return true;
  std::string reason;
  std::FILE* file = OpenRegularTextFile(program, "r", reason);
  if (file != nullptr) std::fclose(file);
  return file != nullptr;
}

std::string JobProgramProblem(const GcodeJob& job) {
  std::error_code error;
  const std::string path = std::filesystem::absolute(job.ProgramPath(), error).lexically_normal().string();
  std::string reason;
  std::FILE* file = OpenRegularTextFile(path, "r", reason);
  if (file == nullptr) return path + ": " + reason;
  std::fclose(file);
  return path;
}

std::string JobMachineProblem(const GcodeJob& job) {
  if (job.machineFile.empty()) return "the job of " + std::to_string(job.numberOfAxes) + " axes names no MachineFile";
  const std::string path = job.PathBesideJob(job.machineFile);
  std::string reason;
  std::FILE* file = OpenRegularFile(path, "r", reason);
  if (file == nullptr) return path + ": " + reason;
  std::fclose(file);
  // The reader's reason names the file and the line.
  NcProgramRunner* runner = ProgramRunner();
  if (runner != nullptr && !runner->Emulator().MachineError().empty()) return runner->Emulator().MachineError();
  return path + ": no machine is defined in it";
}

std::string JobControllerProblem(const GcodeJob& job) {
  // The standard file stands for a job that names none: without it the
  // built-in ISO controller, which it holds, is used. A job that names the
  // standard file itself needs it.
  if (job.controllerFile.empty() || job.standardController) return {};
  const std::string problem = ControllerConfig::FileProblem(job.controllerFile);
  if (problem.empty()) return {};
  std::error_code error;
  return std::filesystem::absolute(job.controllerFile, error).lexically_normal().string() + ": " + problem;
}

std::string JobFileProblem(const std::string& path, const GcodeJob& job) {
  return job.FileError().empty() ? path : path + ", " + job.FileError();
}

void StartJobOnRunner(NcProgramRunner& runner, MachineSetup* setup, GcodeJob& job, bool verifierReads) {
  if (verifierReads) FinishToolpathLoad();
  runner.Start(setup, &job);
}

std::string ClWriteFailure(const std::string& clPath) {
  NcProgramRunner* runner = ProgramRunner();
  const std::string reason = runner != nullptr ? runner->Emulator().OutputError() : "";
  return reason.empty() ? clPath : clPath + ": " + reason;
}

std::string JobFailureText(int result, const std::string& path, const GcodeJob& job, const std::string& clPath) {
  const auto withReason = [&job](const std::string& file) {
    return job.FileError().empty() ? file : file + ": " + job.FileError();
  };
  switch (result) {
    case kJobNotOpened:
      return FillPlaceholder(LookupString(IDS_JOB_NOT_OPENED), withReason(path));
    case kJobParsingFailure:
      return FillPlaceholder(LookupString(IDS_JOB_PARSING_FAILURE), JobFileProblem(path, job));
    case kJobFileNotOpened:
      // The program opened itself, or the program the job names, by its
      // full path.
      return FillPlaceholder(LookupString(IDS_JOB_FILE_NOT_OPENED), job.ProgramPath().empty()
                                                                        ? withReason(job.GetJobFileName())
                                                                        : JobProgramProblem(job));
    case kJobFileNotCreated:
      return FillPlaceholder(LookupString(IDS_JOB_FILE_NOT_CREATED), ClWriteFailure(clPath));
    case kJobMachineNotRead:
      return FillPlaceholder(LookupString(IDS_JOB_MACHINE_NOT_READ), JobMachineProblem(job));
    case kJobControllerNotRead:
      return FillPlaceholder(LookupString(IDS_JOB_CONTROLLER_NOT_READ), JobControllerProblem(job));
    default:
      return "Error: the job was not opened";
  }
}
