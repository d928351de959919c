#include "app/job_open.h"

#include <filesystem>
#include <fstream>

#include "app/main_frame.h"
#include "engine/host_services.h"
#include "gcode/current_job.h"
#include "gcode/dialogs/gcode_prop_sheet.h"
#include "gcode/job_stock_fixture.h"
#include "machine/program_runner.h"

namespace {

// The job's program: as named, or, for a relative name that is not found
// from the current directory, beside the job file that names it.
std::string JobProgramPath(const GcodeJob& job) {
  const std::filesystem::path named(job.gcodeFile);
  if (named.empty() || named.is_absolute() || std::ifstream(named).is_open()) return job.gcodeFile;
  const std::filesystem::path beside = std::filesystem::path(job.jobFileName).parent_path() / named;
  return std::ifstream(beside).is_open() ? beside.string() : job.gcodeFile;
}

}  // namespace

int OpenJob(const std::string& path, const std::string& clPath, int kind) {
  GcodeJob& job = *currentGcodeJob;
  SetWaitCursor(1);
  int result = 0;
  if (kind == kJobKindJobFile) {
    result = job.Read(path);
    if (result == 1) ReadJobStockFixture(job);
  } else {
    result = job.ScanProgramTools(path);
  }
  SetWaitCursor(0);
  if (result != 1) return result;
  if (!OpenGcodePropSheet(job)) return 0;
  if (!job.GetJobIntegratedMachineFile().empty() || !ChooseRunnerMode()) return result;
  SetWaitCursor(1);
  result = ConvertJobProgram(clPath);
  SetWaitCursor(0);
  return result;
}

bool ChooseRunnerMode() {
  NcProgramRunner* runner = ProgramRunner();
  if (runner == nullptr) return false;
  // Machine documents come with the machine simulation; until then a
  // verification document always runs the verifier alone.
  NcMainFrame* frame = MainFrame();
  runner->SetMode(frame != nullptr && frame->CurrentDocument() != nullptr ? kRunnerClOnly : kRunnerMachineOnly);
  return runner->Mode() == kRunnerClOnly;
}

int ConvertJobProgram(const std::string& clPath) {
  NcProgramRunner* runner = ProgramRunner();
  if (runner == nullptr) return kJobNotOpened;
  const GcodeJob& job = *currentGcodeJob;
  GcodeEmulator& emulator = runner->Emulator();
  emulator.CloseInput();
  emulator.SetJob(currentGcodeJob);
  if (!job.controllerFile.empty()) emulator.LoadController(job.controllerFile);
  // The emulator reports neither; an unread program or an unwritten CL
  // file must not let an old CL file pass for the new one.
  const std::string program = JobProgramPath(job);
  if (!program.empty()) {
    if (!std::ifstream(program).is_open()) return kJobFileNotOpened;
    if (!std::ofstream(clPath, std::ios::app).is_open()) return kJobFileNotCreated;
  }
  // A job of more than three axes converts with its machine's kinematics.
  if (job.numberOfAxes > 3) emulator.LoadMachine(job.machineFile);
  const int result = emulator.ConvertFile(program, clPath);
  emulator.CloseInput();
  emulator.FreeMachine();
  return result;
}
