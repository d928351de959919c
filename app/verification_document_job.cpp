// The verification document's road for G-code programs and job files, and
// File > Save Job.
#include "app/app_message.h"
#include "app/verification_document.h"
#include "verify/run/run_commands.h"

#include <filesystem>

#include "app/job_open.h"
#include "app/main_frame.h"
#include "app/text_trim.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "gcode/dialogs/job_file_choice.h"
#include "gcode/gcode_job.h"
#include "gcode/job_stock_fixture.h"
#include "graphics/graphics_context.h"
#include "graphics/message_box.h"
#include "graphics/placeholder_text.h"
#include "machine/program_runner.h"
#include "resources/string_table.h"
#include "verify/run/simulation_input.h"
#include "verify/solids/solids_fit.h"
#include "verify/view/view_drawing.h"

namespace {

// Job solids shown at once in Setup mode, in front of those the program
// made, with every window fitted to them.
void ShowPendingJobSolids() {
  if (pendingJobSolids == nullptr || ncEngine.engineMode != kNcModeSetup) return;
  MovePendingJobSolidsToEngine();
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next)
    SolidsBoundingBox(window);
  RedrawAllWindows();
}

// A conversion with problems is said so at once, with the emulator's log
// one answer away; a log window already showing an emulator's log shows
// this one. A log that did not reach its file is neither offered nor
// shown: the file of that name is an earlier conversion's.
void OfferConversionLog() {
  NcProgramRunner* runner = ProgramRunner();
  if (runner == nullptr) return;
  const std::string log = std::filesystem::absolute(kConversionLogName).string();
  const std::string& logError = runner->Emulator().LogError();
  NcMainFrame* frame = MainFrame();
  if (frame != nullptr && logError.empty()) frame->ReloadConversionLog(log);
  const int problems = runner->Emulator().ProblemCount();
  if (problems == 0) return;
  if (!logError.empty()) {
    ShowAppMessage(FormatMessageText(IDS_CONVERSION_LOG_UNWRITTEN, problems, log.c_str(), logError.c_str()),
                   kMbIconStop);
    return;
  }
  const std::string text = FormatMessageText(IDS_CONVERSION_PROBLEMS, problems, log.c_str());
  if (ShowMessageBox(text, GetAppTitle(), kMbYesNo | kMbIconExclamation) != kIdYes) return;
  if (frame != nullptr) frame->ShowLogFile(log, [] {});
}

}  // namespace

bool KolbraneDoc::OpenGcodeOrJob(const std::string& path, const std::string& extension) {
  inputKind_ = kInputGcodeOrJob;
  // The job and CL files beside the program take the place of its
  // extension (all of ".gcode", not only the characters the rule read).
  const std::string trimmed = TrimBlanks(path);
  const std::string named = std::filesystem::path(trimmed).extension().string();
  const JobFiles files = JobFilesBeside(trimmed, named.empty() ? extension : named.substr(1));
  jobFileName_ = files.job;
  NcSetProgramPath(path);
  ClearPendingJobSolids();
  int result = OpenJob(path, files.cl, extension == "job" ? kJobKindJobFile : kJobKindProgram);
  const NcProgramRunner* runner = ProgramRunner();
  // A machine run hands the verifier the runner's lines, not the file's:
  // the CL file is there for the user alone.
  const bool machineRun = !job_->GetJobIntegratedMachineFile().empty() ||
                          (runner != nullptr && runner->Mode() != kRunnerClOnly);
  if (result == 1 && machineRun) result = PutConvertedClInPlace();
  if (result == kJobFileNotCreated && machineRun) {
    AddOpenNote(FormatMessageText(IDS_RUN_CL_NOT_WRITTEN, ClWriteFailure(files.cl).c_str()));
  } else if (result < 1) {
    ReportJobFailure(result, path, files.cl);
    return false;
  }
  if (!job_->GetJobIntegratedMachineFile().empty() && !LoadIntegratedMachine()) {
    inputKind_ = kInputNone;
    return false;
  }
  OfferConversionLog();
  if (machineRun) {
    // The runner hands the program to the verifier as the run goes, and
    // drives the machine beside it when one is loaded. Read as a newly
    // opened program, it replaces the solids of the program before.
    ncEngine.loadingProgram = 1;
    const int prepared = PrepareJobSimulation();
    ncEngine.loadingProgram = 0;
    if (prepared != 1) {
      if (prepared == kJobMachineNotRead) ReportJobFailure(prepared, path, files.cl);
      inputKind_ = kInputNone;
      return false;
    }
  } else {
    bool read = false;
    if (const int placed = ReadConvertedJobProgram(files.cl, read); placed != 1) {
      ReportJobFailure(placed, path, files.cl);
      return false;
    }
    if (!read) return false;
  }
  ShowPendingJobSolids();
  return true;
}

bool KolbraneDoc::LoadIntegratedMachine() {
  NcMainFrame* frame = MainFrame();
  NcProgramRunner* runner = ProgramRunner();
  // The machine document reports a machine it cannot load.
  if (frame == nullptr || runner == nullptr || frame->LoadMachineFile(job_->IntegratedMachinePath()) == nullptr)
    return false;
  runner->SetMode(kRunnerMachineAndCl);
  return true;
}

void KolbraneDoc::ReportJobFailure(int result, const std::string& path, const std::string& clPath) {
  if (result == 0) return;  // the sheet was cancelled
  ShowAppMessage(JobFailureText(result, path, *job_, clPath), kMbIconStop);
  inputKind_ = kInputNone;
}

void KolbraneDoc::OnSaveJob() {
  const std::string path = ChooseJobFileToSave(jobFileName_);
  if (path.empty()) return;
  WriteJobStockFixture(*job_);
  if (job_->Write(path) == -1) {
    ReportJobNotWritten(path, job_->FileError());
    return;
  }
  ShowAppMessage(FillPlaceholder(LookupString(IDS_JOB_WRITTEN), path), kMbIconInformation);
}

void KolbraneDoc::OnUpdateSaveJob(CommandUi& ui) const {
  ui.Enable(inputKind_ == kInputGcodeOrJob && ncEngine.engineMode != kNcModePlayback);
}
