#include "app/job_open.h"

#include "app/app_message.h"
#include "app/command_line.h"
#include "app/kolbrane_app.h"
#include "app/main_frame.h"
#include "app/verification_document.h"
#include "engine/host_services.h"
#include "gcode/current_job.h"
#include "gcode/dialogs/gcode_prop_sheet.h"
#include "gcode/gcode_job.h"
#include "gcode/job_confirmation.h"
#include "graphics/message_box.h"
#include "machine/machine_setup.h"
#include "machine/program_runner.h"
#include "platform/application.h"
#include "resources/string_table.h"

namespace {

// A run started on a platform without a display has nobody to answer.
bool NobodyToAnswer() {
  const KolbraneApp* application = KolbraneApplication();
  return application != nullptr && application->RunRequested() && !PlatformHasDisplay();
}

// Without anyone to press OK the job goes on as the sheet would leave it
// confirmed unchanged.
bool ConfirmJob(GcodeJob& job) {
  if (!NobodyToAnswer()) return OpenGcodePropSheet(job);
  ConfirmJobUnchanged(job);
  return true;
}

}  // namespace

int OpenJob(const std::string& path, const std::string& clPath, int kind) {
  GcodeJob& job = *currentGcodeJob;
  // Loading the machine a job names moves into the machine's folder: the
  // names the job gives stay those of the job's own folder.
  const int result = FillJob(job, FileNameFromCurrentFolder(path), kind);
  if (result != 1) return result;
  if (!ConfirmJob(job)) return 0;
  // The machine the job names sets the runner's mode once it is loaded.
  if (job.GetJobIntegratedMachineFile().empty()) ChooseRunnerMode();
  // The CL file beside the program holds what the verifier cuts, whether
  // it reads the file or takes the same lines from a machine run.
  return ConvertJobProgram(clPath);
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
  if (!LoadJobKinematics(runner->Emulator(), *job)) return kJobMachineNotRead;
  if (frame->MachineDocument() != nullptr) {
    if (CurrentSetup == nullptr || CurrentSetup->machine == nullptr) {
      ShowAppMessage(LookupString(IDS_MACHINE_NOT_AVAILABLE), kMbIconStop);
      return -1;
    }
    PutJobProgramOnSetup(*CurrentSetup, *job);
    if (!NobodyToAnswer() && ShowMessageBox("Do you wish to load tools on the machine ?", GetAppTitle(),
                                            kMbYesNo | kMbIconQuestion) == kIdYes) {
      CurrentSetup->toolSlots.DeleteAll();
      frame->OnLoadMachineTools();
    }
  }
  StartJobOnRunner(*runner, CurrentSetup, *job, frame->CurrentDocument() != nullptr);
  return 1;
}
