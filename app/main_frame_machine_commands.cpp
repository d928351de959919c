// The main frame's Machine menu and the machine's part of the run: loading
// a machine, the collision options, loading tools, the stock and fixtures
// of the verifier on the machine, the machine's origin, the window layout
// around the machine window, and the machine stepped beside the verifier.
#include <filesystem>
#include <functional>

#include "app/app_message.h"
#include "app/dialogs/small_dialogs.h"
#include "app/document_views.h"
#include "app/job_open.h"
#include "app/log_text_view.h"
#include "app/machine_document.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "app/playback_view.h"
#include "app/status_pane_texts.h"
#include "app/verification_document.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/solids_list.h"
#include "foundation/session_logs.h"
#include "foundation/vector3.h"
#include "machine/collision_groups.h"
#include "machine/dialogs/axis_control_panel.h"
#include "machine/dialogs/machine_tool_list_dlg.h"
#include "machine/dialogs/machine_zero_dlg.h"
#include "machine/machine.h"
#include "machine/machine_run.h"
#include "machine/machine_setup.h"
#include "machine/program_runner.h"
#include "machine/setup_stock_parts.h"
#include "machine/simulator_session.h"
#include "machine/tool_libraries.h"
#include "platform/file_dialog.h"
#include "platform/status_panes.h"
#include "verify/run/simulation_input.h"

namespace {

Machine* SetupMachine() { return CurrentSetup != nullptr ? CurrentSetup->machine : nullptr; }

// The runner drives the machine in this run.
bool RunnerDrivesMachine(const NcProgramRunner* runner) {
  return runner != nullptr && (runner->Mode() == kRunnerMachineOnly || runner->Mode() == kRunnerMachineAndCl);
}

}  // namespace

void NcMainFrame::RouteMachineCommands() {
  CommandMap& commands = Commands();
  commands.Add(kCmdMachineLoad, [this] { OnMachineLoad(); }, [this](CommandUi& ui) {
    ui.Enable(currentDocument_ != nullptr && InSetupMode());
  });
  commands.Add(kCmdCollisionOptions, [this] { OnCollisionOptions(); },
               [this](CommandUi& ui) { ui.Enable(machineDocument_ != nullptr); });
  // The collisions and travel-limit reports of the machine runs. Collision
  // reports are written only to an open log, so it is open again at once
  // for the runs after. Each report ends with its CL ID: the window is as
  // wide as its longest line, within the main window.
  commands.Add(kCmdErrorReport, [this] {
    CTextView* report = ShowLogFile(ErrorLog.GetName().Text(), [] {
      CloseErrorLogFile();
      OpenErrorLogFile("a+");
    });
    if (report != nullptr) report->FitWidthToLines(ClientWidth());
  });
  commands.Add(kCmdJogPanel, [this] { OnJogPanel(); }, [this](CommandUi& ui) {
    ui.Enable(machineDocument_ != nullptr && AxisControlPanelShown() == nullptr);
  });
  const auto withMachine = [](CommandUi& ui) { ui.Enable(SetupMachine() != nullptr); };
  commands.Add(kCmdLoadTools, [this] { OnLoadMachineTools(); }, withMachine);
  commands.Add(kCmdUpdateSetup, [this] { OnUpdateSetup(); }, withMachine);
  commands.Add(kCmdSetOrigin, [this] { OnSetOrigin(); }, withMachine);
}

void NcMainFrame::OnMachineLoad() {
  FileDialogRequest request;
  request.title = "Select NC machine";
  request.filter = "Machine files (*.mdl) | *.mdl ||";
  request.defaultExtension = "mdl";
  request.fileName = "*.mdl";
  const FileDialogAnswer answer = RunFileDialog(request);
  if (!answer.ok) return;
  std::error_code error;
  if (!std::filesystem::exists(answer.path, error)) {
    ShowAppMessage("Error: File " + answer.path + "does not exist.", kMbIconStop);
    return;
  }
  if (LoadMachineFile(answer.path) != nullptr) LayoutSimulationWindows();
}

void NcMainFrame::OnCollisionOptions() {
  if (CurrentSetup == nullptr) return;
  std::uint8_t record[kCollisionRecordSize] = {};
  CollisionOptionsToRecord(CurrentSetup->options, record);
  CollisionOptionsDlg dialog(record);
  if (dialog.DoModal() != kDlgOk) return;
  CollisionOptionsFromRecord(record, CurrentSetup->options);
  // The run checks the pairs chosen now from its next step.
  if (NcProgramRunner* runner = ProgramRunner(); runner != nullptr && runner->Driver() != nullptr)
    runner->Driver()->UpdateCollisionChecks();
}

void NcMainFrame::MakeToolListFromProgram() {
  CurrentSetup->LoadProgramTools();
  WriteOutputLog(String("Tool list created from ") + CurrentSetup->program.GetName(), true);
}

void NcMainFrame::OnLoadMachineTools() {
  MachineSetup* setup = CurrentSetup;
  Machine* machine = SetupMachine();
  if (machine == nullptr) return;
  if (SimulatorToolLibraries == nullptr) {
    ShowAppMessage("Error: Tool library is not loaded. Please set the correct path to the tools directory and restart "
                   "Gantrove.",
                   kMbIconStop);
    return;
  }
  if (setup->toolSlots.IsEmpty()) {
    if (machine->family.Contains("Milling"))
      MakeToolListFromProgram();
    else if (machine->family.Contains("Turning"))
      setup->LoadMachineTools();
  }
  if (setup->toolSlots.IsEmpty()) {
    ShowAppMessage("Warning: Current tool list is empty.", kMbIconExclamation);
    return;
  }
  MachineToolListDlg dialog(setup->toolSlots, *SimulatorToolLibraries);
  if (dialog.DoModal() != kDlgOk) return;
  std::int16_t loaded = 1;
  ChangeMachineTree([&] {
    loaded = machine->LoadTools(setup->toolSlots, setup->toolSlots.NumberAt(0), *SimulatorToolLibraries);
  });
  if (loaded == -1)
    ShowAppMessage("Error: Unable to create tool assembly. Tool not loaded on the machine.", kMbIconStop);
  if (loaded == -2)
    ShowAppMessage("Error: Unable to find axis to load tool. Machine should have turret(s) or spindle(s).",
                   kMbIconStop);
}

void NcMainFrame::OnSetOrigin() {
  Machine* machine = SetupMachine();
  Vector3 point;
  if (machine == nullptr || !RunMachineZeroDlg(point)) return;
  if (machine->SetZero(point) != 1) {
    ShowAppMessage("Error: Machine assembly not found. Unable to set home position.", kMbIconStop);
    return;
  }
  if (machineDocument_ != nullptr) machineDocument_->RedrawMachineViews();
}

void NcMainFrame::RetakeMachine(bool refit) {
  if (machineDocument_ == nullptr) return;
  machineDocument_->SetMachine(machineDocument_->MachineAssembly(), refit ? 1 : 0);
  machineDocument_->RedrawMachineViews();
}

bool NcMainFrame::StepSimulationRun() {
  NcProgramRunner* runner = ProgramRunner();
  if (runner == nullptr) return SimulateNextMotion();
  const bool ended = StepMachineRun(*runner);
  if (machineDocument_ != nullptr && RunnerDrivesMachine(runner)) {
    if (runner->MachineNeedsRedraw()) machineDocument_->SetMachine(machineDocument_->MachineAssembly(), 0);
    machineDocument_->RedrawMachineViews();
  }
  return ended;
}

bool NcMainFrame::VerifierRuns() const {
  const NcProgramRunner* runner = ProgramRunner();
  return runner == nullptr || runner->Mode() != kRunnerMachineOnly;
}

bool NcMainFrame::MachineRuns() const {
  return machineDocument_ != nullptr && RunnerDrivesMachine(ProgramRunner());
}

void NcMainFrame::PrepareMachineRun() {
  NcProgramRunner* runner = ProgramRunner();
  // The verifier reads the runner's lines from the program's start again.
  if (runner != nullptr && ncEngine.externalInput) ResetToolpathInput();
  if (!MachineRuns()) {
    if (runner != nullptr && ncEngine.externalInput) runner->Restart();
    return;
  }
  if (CurrentSetup == nullptr || CurrentSetup->program.GetName().Length() == 0) {
    ShowAppMessage("Error: Please load program to start simulation\n", kMbIconStop);
    return;
  }
  if (runner->Restart() == 0) {
    ShowAppMessage("Error: Machine is not  ready for simulation\n", kMbIconStop);
    return;
  }
  // Machine > Error report... shows the run at hand, under its own start
  // time, as the run's end counts its reports.
  StartErrorLog();
  RetakeMachine();
}

void NcMainFrame::ShowMachineRunEnd() {
  NcProgramRunner* runner = ProgramRunner();
  const MachineDriver* driver = runner != nullptr ? runner->Driver() : nullptr;
  if (!MachineRuns() || driver == nullptr) return;
  StatusBar().SetPaneText(
      0, MachineRunEndText(StatusBar().PaneText(0), driver->CollisionReports(), driver->TravelLimitReports()), true);
}

void NcMainFrame::ResetMachineForSetup() {
  if (!MachineRuns()) return;
  ProgramRunner()->ResetMachine();
  RetakeMachine();
}

void NcMainFrame::LayoutSimulationWindows() {
  if (currentDocument_ == nullptr || machineDocument_ == nullptr) return;
  bool firstVerifyView = true;
  for (PlatformView* view : currentDocument_->Views()) {
    if (view->Frame() == nullptr) continue;
    const bool verifyView = dynamic_cast<KolbraneView*>(view) != nullptr;
    if (dynamic_cast<NcControlPanelView*>(view) != nullptr || (verifyView && !firstVerifyView))
      view->Frame()->Minimize();
    if (verifyView) firstVerifyView = false;
  }
  for (PlatformDocument* other : {static_cast<PlatformDocument*>(logDocument_),
                                  static_cast<PlatformDocument*>(playbackDocument_)}) {
    if (other == nullptr) continue;
    for (PlatformView* view : other->Views())
      if (view->Frame() != nullptr) view->Frame()->Minimize();
  }
  const std::vector<PlatformView*>& machineViews = machineDocument_->Views();
  if (!machineViews.empty() && machineViews.front()->Frame() != nullptr) {
    machineViews.front()->Frame()->ShowNormal();
    machineViews.front()->Frame()->Activate();
  }
  TileVertically();
}

void NcMainFrame::OnUpdateSetup() {
  Assembly* tree = CurrentSetup != nullptr ? CurrentSetup->GetMachineAssembly() : nullptr;
  if (tree == nullptr) return;
  // The machine views fit themselves to the machine with its new stock and
  // fixtures, so that the part is in sight whatever its size and place.
  ChangeMachineTree([tree] { ReplaceStockAndFixtureParts(*tree, ncEngine.solids, ncEngine.settings.InchUnits ? 0 : 1); },
                    true);
}

void NcMainFrame::ChangeMachineTree(const std::function<void()>& change, bool refit) {
  // The run's collision groups point at the tree's models: they are
  // forgotten before models go and sorted again from the new tree.
  MachineDriver* driver = ProgramRunner() != nullptr ? ProgramRunner()->Driver() : nullptr;
  if (driver != nullptr) driver->ForgetCollisionGroups();
  change();
  if (driver != nullptr) driver->UpdateCollisionChecks();
  RetakeMachine(refit);
}

void NcMainFrame::OnJogPanel() {
  if (SetupMachine() == nullptr) return;
  OpenAxisControlPanel(*this, *CurrentSetup, [this] {
    if (machineDocument_ != nullptr) machineDocument_->RedrawMachineViews();
  });
}
