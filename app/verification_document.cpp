#include "app/verification_document.h"

#include "app/app_message.h"
#include "app/document_views.h"
#include "app/kolbrane_app.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "app/program_extension.h"
#include "app/zoom_view.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/solids_list.h"
#include "foundation/regular_file.h"
#include "gcode/current_job.h"
#include "gcode/gcode_job.h"
#include "graphics/message_box.h"
#include "machine/program_runner.h"
#include "resources/string_table.h"
#include "verify/run/simulation_input.h"

bool CheckProgramFileReadable(const std::string& path) {
  // Only a regular file is opened, and without waiting: a named pipe
  // would hold the window until something wrote to it.
  const std::string reason = RegularFileProblem(path);
  if (reason.empty()) return true;
  // The user learns which file failed and why.
  ShowAppMessage(std::string(LookupString(IDS_FAILED_TO_OPEN_DOCUMENT)) + "\n" + path + ": " + reason,
                 kMbIconExclamation);
  return false;
}

KolbraneDoc::KolbraneDoc() : job_(std::make_unique<GcodeJob>()) {
  if (NcMainFrame* frame = MainFrame()) frame->SetCurrentDocument(this);
  currentGcodeJob = job_.get();
}

KolbraneDoc::~KolbraneDoc() {
  NcMainFrame* frame = MainFrame();
  if (frame != nullptr && frame->CurrentDocument() == this) frame->SetCurrentDocument(nullptr);
  if (currentGcodeJob == job_.get()) currentGcodeJob = nullptr;
  if (NcProgramRunner* runner = ProgramRunner()) runner->ForgetJob(job_.get());
}

bool KolbraneDoc::OnOpenDocument(const std::string& path) {
  if (!CheckProgramFileReadable(path)) return false;
  CloseSimulationInput();
  openNote_.clear();
  // A program opened while simulating is opened as in Setup and the views
  // are built again for it: the part the last run cut is no stock of its.
  NcMainFrame* frame = MainFrame();
  const bool simulating = frame != nullptr && !InSetupMode() && !InPlaybackMode();
  if (simulating) frame->OnSetupOrSimulate(kCmdSetupMode);
  // The program's stock and fixtures replace what the user made; the user
  // is told, since nothing else shows it.
  const int userMade = NcCountUserMadeSolids();
  const bool opened = OpenInput(path);
  if (const int dropped = userMade - NcCountUserMadeSolids(); dropped > 0)
    AddOpenNote(FormatMessageText(IDS_USER_SOLIDS_DROPPED, dropped));
  if (simulating) frame->OnSetupOrSimulate(kCmdSimulateMode);
  // Start is offered only in simulation mode: a newcomer is told the way.
  if (opened && ncEngine.engineMode == kNcModeSetup) AddOpenNote(LookupString(IDS_SIMULATE_FIRST));
  if (!openNote_.empty()) SetStatusText(openNote_);
  if (!opened) return false;
  RunAfterOpenIfRequested();
  return true;
}

void KolbraneDoc::AddOpenNote(std::string_view text) {
  if (!openNote_.empty()) openNote_ += ' ';
  openNote_ += text;
}

bool KolbraneDoc::OpenInput(const std::string& path) {
  std::string extension;
  ProgramFileExtension(path, extension);
  switch (ClassifyInputExtension(extension)) {
    case InputRoad::kAptCl:
      return OpenVerifyOnly(path, kInputAptCl, kNcInputClText);
    case InputRoad::kInc:
      return OpenVerifyOnly(path, kInputInc, kNcInputInc);
    case InputRoad::kGcodeOrJob:
      return OpenGcodeOrJob(path, extension);
    case InputRoad::kNone:
      break;
  }
  return false;
}

bool KolbraneDoc::OpenVerifyOnly(const std::string& path, std::int32_t inputKind, std::int32_t kind) {
  // Only G-code drives a machine: the runner makes CL text for nobody.
  if (NcProgramRunner* runner = ProgramRunner()) runner->SetMode(kRunnerClOnly);
  inputKind_ = inputKind;
  return ReadProgramForVerifier(path, kind);
}

bool KolbraneDoc::CanCloseFrame(PlatformChildFrame& frame) {
  PlatformView* view = frame.ActiveView();
  if (view == nullptr || dynamic_cast<NcControlPanelView*>(view) != nullptr) return true;
  return CountVerifyViews() > 1;
}

int KolbraneDoc::CountVerifyViews() const {
  int count = 0;
  for (PlatformView* view : Views()) count += dynamic_cast<KolbraneView*>(view) != nullptr;
  return count;
}

NcControlPanelView* KolbraneDoc::FindControlPanelView() const {
  for (PlatformView* view : Views())
    if (auto* panel = dynamic_cast<NcControlPanelView*>(view)) return panel;
  return nullptr;
}

NcZoomView* KolbraneDoc::FindZoomView() const {
  for (PlatformView* view : Views())
    if (auto* zoom = dynamic_cast<NcZoomView*>(view)) return zoom;
  return nullptr;
}

void KolbraneDoc::UpdateAllVerifyViews() {
  for (PlatformView* view : Views())
    if (auto* verify = dynamic_cast<KolbraneView*>(view)) verify->ResetToOrient();
  if (NcZoomView* zoom = FindZoomView(); zoom != nullptr && zoom->Frame() != nullptr) zoom->Frame()->Destroy();
}

void KolbraneDoc::ResetStandardViews() {
  for (PlatformView* view : Views())
    if (auto* verify = dynamic_cast<KolbraneView*>(view)) verify->ApplyStandardView(verify->StandardViewCommand());
}

void RunAfterOpenIfRequested() {
  KolbraneApp* application = KolbraneApplication();
  NcMainFrame* frame = MainFrame();
  if (application == nullptr || frame == nullptr || !application->TakeRunRequest()) return;
  frame->StartSimulationTimer();
}
