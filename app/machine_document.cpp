/*
 * Loads a machine from its files, owns it while it is shown, and hands it to the views, the
 * machine setup and the program runner. OpenMachine frees the old machine, reads the new one, puts
 * it on a new setup, restarts the runner and then redraws the views. A refit request is held in
 * changed_ and resetView_ together; views read it through RefitRequested and it is cleared after
 * they have all rendered. The assembly and the machine are raw owning pointers, so they must be
 * released through FreeMachine, which first cuts the links to them.
 */
#include "app/machine_document.h"

#include <unistd.h>

#include <cmath>

#include "app/app_message.h"
#include "app/job_open.h"
#include "app/machine_view.h"
#include "app/main_frame.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "foundation/file_locations.h"
#include "gcode/current_job.h"
#include "gcode/gcode_job.h"
#include "machine/assembly.h"
#include "machine/dialogs/axis_control_panel.h"
#include "machine/machine.h"
#include "machine/machine_load.h"
#include "machine/machine_setup.h"
#include "machine/movie_player.h"
#include "machine/program_runner.h"

namespace {

// Recorder file names are kept to this many characters.
const Color kWhite{255, 255, 255, 255};

// CharAt(0) may give null, from which a std::string must not be built; the result is then empty.
std::string TextOf(const String& text) {
  const char* characters = text.CharAt(0);
  return characters ? characters : "";
}

Vector3 Unit(float x, float y, float z) {
  Vector3 direction(x, y, z);
  direction.Normalize();
  return direction;
}

}  // namespace

NcMachineDoc::NcMachineDoc()
    : movie_(std::make_unique<MoviePlayer>()),
      light_(std::make_unique<DirectionalLight>(kWhite, Unit(-3.0f, 1.0f, -2.0f))) {
  // The list points at the light that light_ owns, so a change made through Light() also shows in
  // Lights().
  lights_.push_back(light_.get());
  if (NcMainFrame* frame = MainFrame()) frame->SetMachineDocument(this);
}

// Recording ends and the machine is freed before the runner's mode changes, so the runner has
// already been detached from this machine by then.
NcMachineDoc::~NcMachineDoc() {
  NcMainFrame* frame = MainFrame();
  if (frame != nullptr && frame->MachineDocument() == this) frame->SetMachineDocument(nullptr);
  movie_->StopRecording();
  FreeMachine();
  // A following run produces CL text only and drives no machine.
  if (NcProgramRunner* runner = ProgramRunner()) runner->SetMode(kRunnerClOnly);
}

bool NcMachineDoc::OnOpenDocument(const std::string& path) { return OpenMachine(path) == 1; }

// Returns true in Setup or Playback mode and false in any other.
bool NcMachineDoc::CanCloseFrame(PlatformChildFrame&) { return InSetupMode() || InPlaybackMode(); }

void NcMachineDoc::SetTitle(std::string title) {
  // While machineTitle_ is set, the title passed in is ignored. FreeMachine empties it, after
  // which a given title counts again.
  PlatformDocument::SetTitle(machineTitle_.empty() ? std::move(title) : machineTitle_);
}

// The order matters: the model list, the runner and the axis panel let go before anything is
// deleted. The setup's pointer is cleared only if it names this machine, so a setup that holds
// another one is left alone. Calling it with no machine loaded is fine, as deleting null does
// nothing.
void NcMachineDoc::FreeMachine() {
  models_.SetRoot(nullptr);
  DetachProgramRunner();
  CloseAxisControlPanel();
  // Nothing may keep pointing into the tree or the machine once they go.
  if (CurrentSetup != nullptr && CurrentSetup->machine == machine_ && machine_ != nullptr)
    CurrentSetup->machine = nullptr;
  delete machineAssembly_;
  delete machine_;
  machineTitle_.clear();
  machineAssembly_ = nullptr;
  machine_ = nullptr;
}

int NcMachineDoc::OpenMachine(const std::string& path) {
  FreeMachine();
  // This changes the working directory of the whole process, so a relative path is looked up from
  // there afterwards. A failure only warns, and loading is still tried.
  if (chdir(TextOf(MachineFileDirectory).c_str()) != 0)
    ShowAppMessage("Warning: Unable to switch to the machine directory. Machine creation may be unsuccessful.",
                   kMbIconExclamation);
  path_ = path;
  std::unique_ptr<Assembly> tree;
  std::unique_ptr<Machine> machine;
  // Until the load succeeds, the two local pointers own whatever was read, so each error return
  // deletes it and the members stay null.
  switch (ReadMachineFiles(path, tree, machine)) {
    case MachineLoad::kModelUnread:
      ShowAppMessage("Error: Unable to create machine assembly from model file : " + path, kMbIconStop);
      return 0;
    case MachineLoad::kDataUnread:
      ShowAppMessage("Error: Machine parameter file(s) not found. Unable to open the machine.", kMbIconStop);
      return 0;
    case MachineLoad::kDamaged:
      ShowAppMessage("Error: Unable to open the machine: " + FieldDamageReports().front(), kMbIconStop);
      return 0;
    case MachineLoad::kLoaded:
      break;
  }
  // From here FreeMachine is responsible for deleting both.
  machineAssembly_ = tree.release();
  machine_ = machine.release();
  // Must come before the runner starts, since Start is given CurrentSetup.
  PutMachineOnNewSetup(machine_, path);
  if (currentGcodeJob != nullptr) currentGcodeJob->integratedMachineFile = path;
  // The open documents decide again whether the machine runs, and the
  // runner starts on the new setup.
  ChooseRunnerMode();
  if (NcProgramRunner* runner = ProgramRunner()) runner->Start(CurrentSetup, currentGcodeJob);

  // The 1 requests a refit, which the redraw below carries out in each view.
  SetMachine(machineAssembly_, 1);
  ForEachMachineView([](NcMachineView& view) {
    if (view.Frame() != nullptr) view.Frame()->Activate();
  });
  RedrawMachineViews();
  changed_ = 0;
  return 1;
}

void NcMachineDoc::SetMachine(Assembly* assembly, int resetView) {
  models_.SetRoot(assembly);
  float x = 0.0f, y = 0.0f, z = 0.0f;
  models_.GetCenter(x, y, z);
  centre_ = Vector3(x, y, z);
  changed_ = 1;
  resetView_ = resetView;
  // Without a machine the previous view directions stay in use.
  if (machine_ != nullptr) {
    viewFront_ = machine_->viewFrontVector;
    viewUp_ = machine_->viewUpVector;
  }
  if (assembly == nullptr) return;
  machineTitle_ = "Machine: " + TextOf(assembly->name);
  SetTitle(machineTitle_);
}

// Views of other types are skipped. The template is defined only here, so it can be used only from
// this source file.
template <class Action>
void NcMachineDoc::ForEachMachineView(Action action) const {
  // A copy: an action may close a view.
  const std::vector<PlatformView*> views = Views();
  for (PlatformView* view : views)
    if (auto* machineView = dynamic_cast<NcMachineView*>(view)) action(*machineView);
}

int NcMachineDoc::CountMachineViews() const {
  int count = 0;
  ForEachMachineView([&count](NcMachineView&) { ++count; });
  return count;
}

void NcMachineDoc::RedrawMachineViews() {
  ForEachMachineView([](NcMachineView& view) { view.Render(); });
  // Every view has fitted itself now.
  if (resetView_ != 0) changed_ = 0;
}

void NcMachineDoc::ReapplyStandardViews() {
  ForEachMachineView([](NcMachineView& view) { view.ReapplyStandardView(); });
}

void NcMachineDoc::SetLightDirection(float x, float y, float z) { light_->Set(kWhite, Unit(x, y, z)); }

int NcMachineDoc::RecordMovie(const std::string& fileName, int startFlag, int width, int height) {
  // Stopping reports 1 whether or not a recording was running.
  if (startFlag == 0) {
    movie_->StopRecording();
    return 1;
  }
  return movie_->StartRecording(fileName, width, height);
}

void NcMachineDoc::AddMovieFrame(const FrameImage& frame) { movie_->WriteFrame(frame); }

bool NcMachineDoc::Recording() const { return movie_->Mode() == kMovieRecording; }

const std::string& NcMachineDoc::MovieError() const { return movie_->Error(); }
