/*
 * Runs the life of the top-level window: it creates and places the bars, restores and saves
 * settings, answers window events and reopens logs. OnCreate reads the profile, builds the bars
 * and then docks them, and OnClose writes the bar state, tool tips, placement and system defaults
 * back. The engine's global state is shared throughout: its running flag blocks closing and
 * decides how minimising treats Turbo. Work on views goes through the current document's list,
 * picking views by their dynamic type and skipping those without a frame.
 */
#include "app/main_frame.h"

#include <filesystem>
#include <string>

#include "app/app_message.h"
#include "app/color_combo_box.h"
#include "app/dialogs/magnifier_dlg.h"
#include "app/dialogs/measure_sheet.h"
#include "app/dialogs/section_dlg.h"
#include "app/document_views.h"
#include "app/frame_services.h"
#include "app/goto_targets.h"
#include "app/kolbrane_app.h"
#include "app/log_text_view.h"
#include "app/main_frame_menu.h"
#include "app/status_pane_texts.h"
#include "app/verification_document.h"
#include "app/window_placement_text.h"
#include "engine/display_colors.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/verification_log.h"
#include "gcode/gcode_emulator.h"
#include "graphics/message_box.h"
#include "machine/program_runner.h"
#include "platform/status_panes.h"
#include "resources/string_table.h"
#include "settings/app_profile.h"
#include "settings/settings_store.h"
#include "verify/run/run_commands.h"
#include "verify/run/run_control.h"

namespace {

constexpr int kVersionLowest = 300;
constexpr int kVersionHighest = 10000;
constexpr int kVersionDefault = 301;

std::string Text(unsigned id) { return std::string(LookupString(id)); }

}  // namespace

// The cast gives null as well when there is no main window or it is of another class, so callers
// need a single test.
NcMainFrame* MainFrame() {
  PlatformApplication* application = PlatformApplication::Current();
  return application == nullptr ? nullptr : dynamic_cast<NcMainFrame*>(application->MainWindow());
}

// The pending graphics mode starts as the mode in use, so closing without a change writes that
// same mode back.
NcMainFrame::NcMainFrame() : pendingGraphicsMode_(ncEngine.colorModeInUse), progressFormat_(Text(IDS_PERCENT_COMPLETE)) {
  RecreateProgramRunner();
  NcSetEngineMode(kNcModeSetup);
  NcSetOption(NcOption::kColorWithTool, true);
  NcSetTurbo(false);
  RouteCommands();
}

NcMainFrame::~NcMainFrame() {
  PlatformApplication* application = PlatformApplication::Current();
  // Unregisters the frame if it is still the main window, so that MainFrame() gives null
  // afterwards and not a dangling pointer.
  if (application != nullptr && application->MainWindow() == this) application->SetMainWindow(nullptr);
  DeleteProgramRunner();
}

int NcMainFrame::OnCreate() {
  WindowPlacement placement;
  if (RestoreWindowPlacement(placement)) SetWindowPlacement(placement);
  // Read before CreateBars, which hands the setting to the tool bars.
  toolTipsOn_ = GetProfileInt("General", "ToolTips", 1) != 0;
  // A result of -1 reports that the window could not be created.
  if (!CreateBars()) return -1;
  OnResetToolbars();
  CheckVersionNumber();
  const KolbraneApp* application = KolbraneApplication();
  if (application != nullptr && application->NoBars()) {
    // The bars are created and docked even with -NOBARS and then hidden, so their menu commands
    // can still show them.
    for (int bar : {kSetupBarId, kSimulationBarId, kCameraBarId}) ShowControlBar(bar, false);
  }
  return 0;
}

// Stops at the first bar that fails. The colour list and the Go to list are filled after the bars
// that hold them exist.
bool NcMainFrame::CreateBars() {
  if (!setupBar_.Create(*this, toolTipsOn_ != 0)) return false;
  setupBar_.FillColorCombo();
  if (!simulateBar_.Create(*this, toolTipsOn_ != 0)) return false;
  FillGoToList(false);
  // The run panes stay blank until a run writes them: their indicator
  // names are not texts for the user.
  StatusBar().Create(Window(), {{0, ""}, {IDS_INDICATOR_CLID, ""}, {IDS_INDICATOR_PROGRESS, ""}, {IDS_INDICATOR_TIME, ""}});
  if (!StatusBar().Exists()) return false;
  SizeStatusPanes();
  return cameraBar_.Create(*this);
}

// The pane widths follow from the frame's width, so this runs again on each resize once the status
// bar exists.
void NcMainFrame::SizeStatusPanes() {
  const auto widths = StatusPaneWidths(WindowWidth());
  for (int pane = 0; pane < static_cast<int>(widths.size()); ++pane)
    StatusBar().SetPaneWidth(pane, widths[static_cast<std::size_t>(pane)], pane == 0);
}

// Keeps the stored version when it lies within 300 to 10000. A missing one, or one such as 250, is
// replaced by 301 in the settings and the profile, and the bar state is written anew.
void NcMainFrame::CheckVersionNumber() {
  std::string resources;
  std::string toolDefaults;
  GetSettingsSections(resources, toolDefaults);
  std::int32_t& version = ncEngine.settings.VersionNumber;
  // The text is tested because a missing entry could not be told from a stored 0 by its number.
  const bool present = !GetProfileString(resources, "VersionNumber").empty();
  if (present) version = GetProfileInt(resources, "VersionNumber", 0);
  if (present && version >= kVersionLowest && version <= kVersionHighest) return;
  version = kVersionDefault;
  WriteProfileInt(resources, "VersionNumber", kVersionDefault);
  SaveBarState();
}

void NcMainFrame::SaveBarState() {
  // Kept for the record only: every start docks the bars afresh.
  WriteProfileString("General", "BarState", BarStateText());
}

bool NcMainFrame::RestoreWindowPlacement(WindowPlacement& placement) {
  return ParseWindowPlacement(GetProfileString("Settings", "WindowPos"), placement);
}

void NcMainFrame::SaveWindowPlacement(const WindowPlacement& placement) {
  WriteProfileString("Settings", "WindowPos", FormatWindowPlacement(placement));
}

void NcMainFrame::OnResetToolbars() {
  DockControlBarOnNewRow(kSetupBarId);
  DockControlBarOnNewRow(kSimulationBarId);
  const WindowPlacement placement = GetWindowPlacement();
  // The camera bar floats at the frame's left edge, halfway down: a frame with top 100 and height
  // 600 puts it at 400.
  FloatControlBar(kCameraBarId, placement.left, placement.top + WindowHeight() / 2);
}

// Refuses while the engine runs, then asks; up to that point nothing has changed, so either return
// leaves the frame as it was.
void NcMainFrame::OnClose() {
  if (ncEngine.running) {
    ShowAppMessage(Text(IDS_STOP_BEFORE_EXIT), kMbIconStop);
    return;
  }
  if (ShowMessageBox(Text(IDS_EXIT_CONFIRM), GetAppTitle(), kMbYesNo | kMbIconQuestion) != kIdYes) return;
  // Set before the simulation is stopped and the waiting messages are drained, so code that runs
  // during those steps can see through Closing() that the frame is going.
  closing_ = 1;
  StopSimulationIfRunning(*this);
  SaveBarState();
  WriteProfileInt("General", "ToolTips", toolTipsOn_ ? 1 : 0);
  DrainWindowMessages();
  // A minimised frame does not save its placement, and the earlier WindowPos record stays.
  if (!IsIconic()) {
    WindowPlacement placement = GetWindowPlacement();
    placement.flags = IsZoomed() ? 2 : 0;
    SaveWindowPlacement(placement);
  }
  // A failure to write the defaults is shown to the user but does not keep the frame open.
  if (const std::string unwritten = WriteSystemDefaults(ncEngine.settings, pendingGraphicsMode_); !unwritten.empty())
    ShowAppMessage(unwritten, kMbIconExclamation);
  PlatformMdiFrame::OnClose();
}

void NcMainFrame::OnSize(SizeKind kind, int cx, int cy) {
  PlatformMdiFrame::OnSize(kind, cx, cy);
  if (kind == SizeKind::kMinimized && ncEngine.running) {
    // Remembers the Turbo state, 0 or more, and switches Turbo on while the window is out of
    // sight. On restore, OnSimulateTurbo runs if Turbo was off before and the run is still going.
    turboBeforeMinimise_ = ncEngine.turbo;
    NcSetTurbo(true);
  } else if (kind == SizeKind::kRestored && turboBeforeMinimise_ >= 0) {
    // Only the restore after a minimise gives Turbo back.
    if (ncEngine.running && turboBeforeMinimise_ == 0) OnSimulateTurbo();
    // Marks that no minimise is pending, so the next restore leaves Turbo alone.
    turboBeforeMinimise_ = -1;
  }
  if (StatusBar().Exists()) SizeStatusPanes();
}

void NcMainFrame::OnKeyDown(int keyCode) {
  if (keyCode == kVkEscape) InterruptProcessing();
}

void NcMainFrame::OnTimer(unsigned id) {
  // A zero id means that no run timer is set, and timers with other ids are ignored.
  if (runTimerId_ == 0 || id != runTimerId_) return;
  // Stopped before the run begins, so the timer starts it once and cannot fire again during it.
  KillTimer(id);
  SetupAndStart();
}

bool NcMainFrame::PreTranslateMessage(const PlatformMessage& message) {
  if (message.kind == PlatformMessageKind::kRButtonDown && IsControlBarTarget(message))
    TrackPopupMenu(ControlBarPopupMenu(), message);
  // False even after the menu was shown, so the message still goes on to its target.
  return false;
}

void NcMainFrame::OnDropFiles(const std::vector<std::string>& paths) {
  KolbraneApp* application = KolbraneApplication();
  if (application == nullptr) return;
  BringToTop();
  for (const std::string& path : paths) application->OpenDocumentFile(path);
}

// Takes two passes because the panel's width must be known before any verification frame is
// placed, whatever the order of the views. With a panel 200 wide in a client area of 1000, those
// frames start at 200 and are 800 wide, their height unchanged.
void NcMainFrame::LayoutStartupWindows() {
  if (currentDocument_ == nullptr) return;
  int panelWidth = 0;
  for (PlatformView* view : currentDocument_->Views())
    if (dynamic_cast<NcControlPanelView*>(view) != nullptr && view->Frame() != nullptr)
      panelWidth = view->Frame()->WindowWidth();
  for (PlatformView* view : currentDocument_->Views()) {
    if (dynamic_cast<KolbraneView*>(view) == nullptr || view->Frame() == nullptr) continue;
    PlatformChildFrame& frame = *view->Frame();
    frame.SetWindowRect(panelWidth, 0, ClientWidth() - panelWidth, frame.WindowHeight());
  }
}

// Activates each verification frame in the document's order, so the last one is activated last.
void NcMainFrame::ActivateVerifyView() {
  if (currentDocument_ == nullptr) return;
  for (PlatformView* view : currentDocument_->Views())
    if (dynamic_cast<KolbraneView*>(view) != nullptr && view->Frame() != nullptr) view->Frame()->Activate();
}

void NcMainFrame::SetDocumentTitle(std::string_view title) {
  if (currentDocument_ != nullptr && !title.empty()) currentDocument_->SetTitle(std::string(title));
}

void NcMainFrame::OnControlPanel() {
  KolbraneApp* application = KolbraneApplication();
  if (currentDocument_ == nullptr || application == nullptr) {
    ShowAppMessage(Text(IDS_COMMAND_FAILED), kMbIconExclamation);
    return;
  }
  // An existing panel is brought forward and not doubled; a new frame is made when the document
  // has none.
  for (PlatformView* view : currentDocument_->Views()) {
    if (dynamic_cast<NcControlPanelView*>(view) != nullptr && view->Frame() != nullptr) {
      view->Frame()->Activate();
      return;
    }
  }
  PlatformDocTemplate* panels = application->Template(kControlPanelTemplate);
  if (PlatformChildFrame* frame = panels->CreateNewFrame(*currentDocument_)) panels->InitialUpdateFrame(*frame, true);
}

// Colours count from 1 and combo entries from 0; the colour combo's command handler adds the 1
// back.
void NcMainFrame::SelectCutColorInCombo(int n) { SelectComboItem(kColorComboBox, n - 1); }

void NcMainFrame::ReloadSessionLog() {
  KolbraneApp* application = KolbraneApplication();
  if (logDocument_ == nullptr || application == nullptr) return;
  const std::string& path = VerificationLogPath();
  // The log window may show another log, the emulator's: it stays.
  if (logDocument_->PathName() != path) return;
  // Edits in the log window are saved before the file is opened again from disk.
  if (logDocument_->IsModified()) logDocument_->OnSaveDocument(path);
  CloseLogFile();
  application->Template(kLogTemplate)->OpenDocumentFile(path);
}

void NcMainFrame::ReloadConversionLog(const std::string& path) {
  KolbraneApp* application = KolbraneApplication();
  if (logDocument_ == nullptr || application == nullptr) return;
  // Compares the file name without its folder, so the log of a program in another folder is
  // replaced too.
  if (std::filesystem::path(logDocument_->PathName()).filename() != kConversionLogName) return;
  application->Template(kLogTemplate)->OpenDocumentFile(path);
}

void NcMainFrame::RouteBarCommands() {
  CommandMap& commands = Commands();
  // The bar ids double as the ids of the commands that show and hide them.
  for (const int bar : {kSetupBarId, kSimulationBarId, kCameraBarId}) {
    commands.Add(bar, [this, bar] { ShowControlBar(bar, !IsControlBarVisible(bar)); },
                 [this, bar](CommandUi& ui) { ui.SetCheck(IsControlBarVisible(bar) ? 1 : 0); });
  }
  commands.Add(kCmdResetToolbars, [this] { OnResetToolbars(); });
  commands.Add(kColorComboBox, [this] {
    const int index = ComboSelection(kColorComboBox);
    // A negative index means that nothing is selected in the combo box.
    if (index >= 0) ChooseCutColor(index + 1);
  });
  // Brings back the hidden bars and leaves the visible ones alone; available in Setup mode alone.
  commands.Add(kCmdToolbars, [this] {
    for (int bar : {kCameraBarId, kSimulationBarId, kSetupBarId})
      if (!IsControlBarVisible(bar)) ShowControlBar(bar, true);
  }, [](CommandUi& ui) { ui.Enable(ncEngine.engineMode == kNcModeSetup); });
  commands.Add(kCmdStatusBar, [this] { StatusBar().Show(!StatusBar().IsVisible()); },
               [this](CommandUi& ui) { ui.SetCheck(StatusBar().IsVisible() ? 1 : 0); });
}
