#include "app/job_open.h"

#include <fstream>

#include "app/main_frame.h"
#include "engine/host_services.h"
#include "gcode/current_job.h"
#include "gcode/dialogs/gcode_prop_sheet.h"
#include "gcode/job_stock_fixture.h"
#include "machine/program_runner.h"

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
  if (!job.gcodeFile.empty()) {
    if (!std::ifstream(job.gcodeFile).is_open()) return kJobFileNotOpened;
    if (!std::ofstream(clPath, std::ios::app).is_open()) return kJobFileNotCreated;
  }
  // A job of more than three axes converts with its machine's kinematics.
  if (job.numberOfAxes > 3) emulator.LoadMachine(job.machineFile);
  const int result = emulator.ConvertFile(job.gcodeFile, clPath);
  emulator.CloseInput();
  emulator.FreeMachine();
  return result;
}
