#include "app/job_open.h"

#include <fstream>

#include "app/app_message.h"
#include "app/main_frame.h"
#include "app/verification_document.h"
#include "engine/host_services.h"
#include "gcode/current_job.h"
#include "gcode/dialogs/gcode_prop_sheet.h"
#include "gcode/job_stock_fixture.h"
#include "graphics/message_box.h"
#include "machine/machine_setup.h"
#include "machine/program_runner.h"
#include "resources/string_table.h"
#include "verify/run/simulation_input.h"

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
  NcMainFrame* frame = MainFrame();
  const KolbraneDoc* document = frame != nullptr ? frame->CurrentDocument() : nullptr;
  int mode = kRunnerMachineOnly;
  if (document != nullptr) {
    // Only G-code programs and jobs drive the machine beside the verifier.
    const bool gcode = document->InputKind() == kInputGcodeOrJob;
    mode = gcode && frame->MachineDocument() != nullptr ? kRunnerMachineAndCl : kRunnerClOnly;
  }
  runner->SetMode(mode);
  return runner->Mode() == kRunnerClOnly;
}

int PrepareJobSimulation() {
  NcMainFrame* frame = MainFrame();
  NcProgramRunner* runner = ProgramRunner();
  GcodeJob* job = currentGcodeJob;
  if (frame == nullptr || runner == nullptr || job == nullptr) return -1;
  if (frame->MachineDocument() != nullptr) {
    if (CurrentSetup == nullptr || CurrentSetup->machine == nullptr) {
      ShowAppMessage(LookupString(IDS_MACHINE_NOT_AVAILABLE), kMbIconStop);
      return -1;
    }
    const std::string program = job->gcodeFile.empty() ? job->fileName : job->ProgramPath();
    CurrentSetup->program.SetName(program.c_str());
    if (ShowMessageBox("Do you wish to load tools on the machine ?", GetAppTitle(), kMbYesNo | kMbIconQuestion) ==
        kIdYes) {
      CurrentSetup->toolSlots.DeleteAll();
      frame->OnLoadMachineTools();
    }
  }
  if (frame->CurrentDocument() != nullptr) FinishToolpathLoad();
  runner->Start(CurrentSetup, job);
  GcodeEmulator& emulator = runner->Emulator();
  emulator.FreeMachine();
  // A job of more than three axes runs with its machine's kinematics.
  if (job->numberOfAxes > 3) emulator.LoadMachine(job->machineFile);
  return 1;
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
  const std::string program = job.ProgramPath();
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
