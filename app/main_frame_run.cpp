// The main frame's run control: Start, Stop, Turbo, the mode change, the
// "Go to" targets, the status panes of a run and the mode switch between
// simulation and playback views.
#include <chrono>
#include <iterator>

#include "app/dialogs/magnifier_dlg.h"
#include "app/command_rules.h"
#include "app/document_views.h"
#include "app/goto_targets.h"
#include "app/kolbrane_app.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "app/message_pump.h"
#include "app/run_status.h"
#include "app/simulation_loop.h"
#include "app/status_pane_texts.h"
#include "app/verification_document.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "platform/status_panes.h"
#include "resources/string_table.h"
#include "verify/run/batch_run.h"
#include "verify/run/run_commands.h"
#include "verify/run/run_control.h"
#include "verify/run/simulation_input.h"
#include "verify/view/display_options.h"

namespace {

constexpr int kClIdPane = 1;
constexpr int kProgressPane = 2;
constexpr int kTimePane = 3;
constexpr int kProgressComplete = 100;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void NcMainFrame::OnSimulateStart() {
  // Start stays offered during a run (checked); a second loop never nests.
  if (inRunLoop_) return;
  if (KolbraneApp* application = KolbraneApplication()) application->CloseSplashForRun();
  stopFlag_ = 0;
  // Started again, an ended run would log a start and an end and show the
  // last run's time again; the user is told the way to a new run instead.
  if (ncEngine.runFinished && !InPlaybackMode()) {
    SetStatusText(LookupString(IDS_RUN_NOTHING_LEFT));
    return;
  }
  if (currentDocument_ != nullptr && !InPlaybackMode()) currentDocument_->UpdateAllVerifyViews();
  if (!InPlaybackMode() && !ncEngine.running && !NcHasStockSolid()) ReportMessage(LookupString(IDS_RUN_WITHOUT_STOCK));
  inRunLoop_ = true;
  const RunLoopServices services{[] { PumpMessages(); }, SteadySeconds, [this] { return StepSimulationRun(); },
                                 VerifierRuns(), [this] { ShowRunStatus(); }};
  if (InPlaybackMode())
    RunPlaybackLoop(stopFlag_, services);
  else
    RunSimulationLoop(stopFlag_, services);
  inRunLoop_ = false;
  if (ncEngine.runFinished && !InPlaybackMode()) {
    if (!NcHasStockSolid()) SetStatusText(LookupString(IDS_RUN_ENDED_WITHOUT_STOCK));
    ShowMachineRunEnd();
  }
  // Escape ends a simulation run as Stop does.
  if (ncEngine.running && stopFlag_ == 0) OnSimulateStop();
  // The end of a run ends Turbo too; the buttons show it before the next
  // click, which would otherwise act on what they showed during the run.
  UpdateCommandUi();
}

void NcMainFrame::OnSimulateStop() {
  stopFlag_ = 1;
  NcStopBatchRun();
  // A playback halts at the stop flag; a simulation ends its run now.
  if (!InPlaybackMode()) StopSimulationRun();
}

void NcMainFrame::OnSimulateTurbo() {
  NcSetTurbo(!ncEngine.turbo);
  if (ncEngine.turbo) {
    NcSetToolDisplay(false, false);
    UpdateCommandUi();
  }
}

void NcMainFrame::OnSetupOrSimulate(int command) {
  if (currentDocument_ != nullptr) currentDocument_->UpdateAllVerifyViews();
  if (command == kCmdSetupMode && !InSetupMode()) {
    ResetRunForSetup();
    ResetMachineForSetup();
  } else if (command == kCmdSimulateMode && InSetupMode()) {
    for (const int pane : {kClIdPane, kProgressPane, kTimePane}) StatusBar().SetPaneText(pane, "", true);
    NcSimMode();
    PrepareMachineRun();
  }
}

void NcMainFrame::ResetRunForSetup() {
  ResetSimulation();
  if (IsModelessDialogOpen(kMagnifierDialog)) magnifier_->ClearPicture();
}

void NcMainFrame::SetupAndStart() {
  OnSetupOrSimulate(kCmdSimulateMode);
  OnSimulateStart();
}

void NcMainFrame::StartSimulationTimer() {
  runTimerId_ = kRunTimerId;
  SetOneShotTimer(kRunTimerId, kRunTimerDelayMs);
}

NcControlPanelView* NcMainFrame::VisibleControlPanel() const {
  NcControlPanelView* panel = currentDocument_ == nullptr ? nullptr : currentDocument_->FindControlPanelView();
  if (panel != nullptr && (panel->Frame() == nullptr || panel->Frame()->IsIconic())) return nullptr;
  return panel;
}

void NcMainFrame::ShowReadProgress(int percent) {
  StatusBar().SetPaneText(kProgressPane, ProgressPaneText(progressFormat_, percent), true);
  NcControlPanelView* panel = VisibleControlPanel();
  if (panel != nullptr && panel->Bar() != nullptr) panel->Bar()->SetPos(percent);
}

void NcMainFrame::UpdateStatusPanes(const ClMotion* motion, const ClTool* tool) {
  NcControlPanelView* panel = VisibleControlPanel();
  // Nothing reported before the end: the program is gone.
  if (motion == nullptr && tool == nullptr && !ncEngine.runFinished) {
    ClearRunStatus();
    return;
  }
  // The end of the program comes without a motion; a playback after the
  // end, and a new start, report motions again.
  if (motion == nullptr && ncEngine.runFinished) {
    // The last motion with the run's whole machining time, in the panel
    // and the panes alike, then the end on top of it.
    runStatus_.elapsed = ncEngine.simulatedTime;
    runStatus_.total = ncEngine.machiningTime;
    runStatusPending_ = true;
    ShowRunStatus();
    if (panel != nullptr && panel->Bar() != nullptr) panel->Bar()->SetPos(kProgressComplete);
    StatusBar().SetPaneText(kProgressPane, ProgressPaneText(progressFormat_, kProgressComplete), true);
    return;
  }
  // A run reports every motion; its loop shows the latest a few times a
  // second. Anything else is shown at once.
  runStatus_ = CaptureRunStatus(motion, tool, blockState_.Follow(motion, tool));
  runStatusPending_ = true;
  if (!inRunLoop_) ShowRunStatus();
}

void NcMainFrame::ClearRunStatus() {
  runStatusPending_ = false;
  runStatus_ = RunStatus{};
  blockState_ = BlockStateTracker{};
  if (NcControlPanelView* panel = VisibleControlPanel()) ClearControlPanel(*panel);
  for (const int pane : {kClIdPane, kProgressPane, kTimePane}) StatusBar().SetPaneText(pane, "", true);
}

void NcMainFrame::ShowRunStatus() {
  if (!runStatusPending_) return;
  runStatusPending_ = false;
  // The panes are written whether or not the control panel shows the run
  // too, from the same copy, so that the two never disagree.
  if (NcControlPanelView* panel = VisibleControlPanel()) UpdateControlPanel(*panel, runStatus_);
  const RunStatus& s = runStatus_;
  StatusBar().SetPaneText(kClIdPane, ClIdPaneText(s.hasMotion, s.motion.clId), true);
  StatusBar().SetPaneText(kProgressPane,
                          ProgressPaneText(progressFormat_, s.elapsed, s.total, ncEngine.runTimeRead != 0),
                          true);
  StatusBar().SetPaneText(kTimePane, TimePaneText(s.elapsed), true);
}

void NcMainFrame::OnVerifyViewActivated() {
  if (ncEngine.engineMode == savedMode_ || !InPlaybackMode()) return;
  NcSetEngineMode(static_cast<NcEngineMode>(savedMode_));
  FillGoToList(false);
}

void NcMainFrame::OnPlayViewActivated() {
  if (InPlaybackMode()) return;
  savedMode_ = ncEngine.engineMode;
  NcSetEngineMode(kNcModePlayback);
  FillGoToList(true);
}

void NcMainFrame::FillGoToList(bool playback) {
  const int count = GoToEntryCount(playback);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.emplace_back(LookupString(static_cast<unsigned>(kGoToEntries[i].command)));
  SetComboItems(kGoToComboBox, texts);
  SelectComboItem(kGoToComboBox, GoToIndexOfTarget(ncEngine.gotoTarget, count));
}

void NcMainFrame::OnGoTo(int command) {
  const int index = command - kGoToFirstCommand;
  if (index < 0 || index >= static_cast<int>(std::size(kGoToEntries))) return;
  SelectComboItem(kGoToComboBox, index);
  NcSetGoToTarget(static_cast<NcGotoTarget>(kGoToEntries[index].target));
}

void NcMainFrame::RouteGoToCommands() {
  for (const GoToEntry& entry : kGoToEntries) {
    const int command = entry.command;
    Commands().Add(command, [this, command] { OnGoTo(command); },
                   [this, command](CommandUi& ui) {
                     ui.SetRadio(ComboSelection(kGoToComboBox) == command - kGoToFirstCommand);
                   });
  }
  Commands().Add(kGoToComboBox, [this] {
    const int index = ComboSelection(kGoToComboBox);
    if (index >= 0) OnGoTo(kGoToFirstCommand + index);
  });
}

void NcMainFrame::RouteCommands() {
  CommandMap& commands = Commands();
  commands.Add(kCmdExit, [this] { SendCloseRequest(); });
  commands.Add(kCmdStart, [this] { OnSimulateStart(); }, [this](CommandUi& ui) {
    EnableOutsideSetup(ui);
    // A run reset to Setup under way leaves it unticked too.
    ui.SetCheck(!InSetupMode() && (inRunLoop_ || ncEngine.running) ? 1 : 0);
  });
  commands.Add(kCmdStop, [this] { OnSimulateStop(); }, EnableOutsideSetup);
  commands.Add(kCmdTurbo, [this] { OnSimulateTurbo(); }, [](CommandUi& ui) {
    EnableInSimulation(ui);
    if (InSimulationMode()) ui.SetCheck(ncEngine.turbo ? 1 : 0);
  });
  for (const int command : {static_cast<int>(kCmdSetupMode), static_cast<int>(kCmdSimulateMode)}) {
    commands.Add(command, [this, command] { OnSetupOrSimulate(command); }, [this, command](CommandUi& ui) {
      EnableOutsidePlayback(ui);
      if (ui.Enabled() && (inRunLoop_ || ncEngine.running)) ui.Enable(false, IDS_GREY_RUN_GOING);
      ui.SetRadio(command == kCmdSetupMode ? InSetupMode() : InSimulationMode());
    });
  }
  commands.Add(kCmdControlPanel, [this] { OnControlPanel(); }, [this](CommandUi& ui) {
    bool shown = false;
    if (currentDocument_ != nullptr)
      for (PlatformView* view : currentDocument_->Views()) shown = shown || dynamic_cast<NcControlPanelView*>(view);
    ui.SetCheck(shown ? 1 : 0);
  });
  commands.Add(kCmdTileVertical, [this] { TileVertically(); });
  commands.Add(
      kCmdSaveJob, [this] { if (currentDocument_ != nullptr) currentDocument_->OnSaveJob(); },
      [this](CommandUi& ui) {
        if (currentDocument_ != nullptr) currentDocument_->OnUpdateSaveJob(ui);
        else ui.Enable(false);
      });
  RouteGoToCommands();
  RouteBarCommands();
  RouteDefaultsCommands();
  RouteFileCommands();
  RouteModelCommands();
  RouteViewCommands();
  RouteToolCommands();
  RouteOptionsCommands();
  RouteDialogCommands();
  RouteInspectionCommands();
  RouteMachineCommands();
}
