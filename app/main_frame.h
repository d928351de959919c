// The main frame: the one top-level window. It holds the status bar and
// the tool bars, the stop flag of long runs and the display mode to return
// to after playback; it restores and saves its placement, refuses to close
// during a simulation, and runs the simulation's start, stop, Turbo and
// "Go to" commands.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_status.h"
#include "app/tool_bars.h"
#include "engine/engine_state.h"
#include "platform/mdi_frame.h"

class CTextDoc;
class CTextView;
class KolbraneDoc;
class NcPlayDoc;
class MagnifierDlg;
class NcMachineDoc;
class MeasureMiniFrame;
class NcControlPanelView;
class SectionDlg;
struct ClMotion;
struct ClTool;
struct ViewGraphicsContext;

// Ids of the frame's bars, status panes and commands.
inline constexpr int kStatusBarId = 59393;
inline constexpr int kSetupBarId = 59399;
inline constexpr int kSimulationBarId = 59398;
inline constexpr int kCameraBarId = 32940;
inline constexpr unsigned kRunTimerId = 30;
inline constexpr int kRunTimerDelayMs = 100;

// The modeless dialogs of ShowModelessDialog and its kin.
inline constexpr int kMagnifierDialog = 2;

class NcMainFrame : public PlatformMdiFrame {
 public:
  NcMainFrame();
  ~NcMainFrame() override;

  int OnCreate() override;
  void OnClose() override;
  void OnSize(SizeKind kind, int cx, int cy) override;
  void OnKeyDown(int keyCode) override;
  void OnTimer(unsigned id) override;
  bool PreTranslateMessage(const PlatformMessage& message) override;
  // Each dropped file opens as a command-line file would.
  void OnDropFiles(const std::vector<std::string>& paths) override;

  // The "WindowPos" record of the profile.
  bool RestoreWindowPlacement(WindowPlacement& placement);
  void SaveWindowPlacement(const WindowPlacement& placement);
  void OnResetToolbars();
  // Start-up: the verification views to the right of the control panel.
  void LayoutStartupWindows();
  void ActivateVerifyView();
  void SetDocumentTitle(std::string_view title);

  // Run control.
  void OnSimulateStart();
  void OnSimulateStop();
  void OnSimulateTurbo();
  void OnSetupOrSimulate(int command);
  // Back to Setup for a new cut: the engine's run is reset, and the
  // magnifier forgets its picture of the part that was cut.
  void ResetRunForSetup();
  void SetupAndStart();
  void StartSimulationTimer();
  // The engine reports a motion (none at the end of the program): the
  // control panel and the status panes show it, during a run when the run
  // loop next shows the status.
  void UpdateStatusPanes(const ClMotion* motion, const ClTool* tool);
  // Empties the control panel and the status panes of a run.
  void ClearRunStatus();
  // Writes the last motion reported, when not yet shown, to the control
  // panel and the status panes.
  void ShowRunStatus();
  // The share of a program read so far, in the progress pane and the
  // control panel's bar.
  void ShowReadProgress(int percent);
  void SetSavedMode(std::int32_t mode) { savedMode_ = mode; }
  std::int32_t SavedMode() const { return savedMode_; }
  // A verification view or a playback view got the focus.
  void OnVerifyViewActivated();
  void OnPlayViewActivated();
  void OnGoTo(int command);
  void FillGoToList(bool playback);
  void OnControlPanel();
  // Selects colour n (1 to 10) in the Setup bar's colour combo box.
  void SelectCutColorInCombo(int n);
  // Tool > Defaults... and Options > System defaults...
  void OnEditToolList();
  void OnToolDefaults();
  void OnSystemDefaults();

  // File menu.
  void OnWriteWipFile();
  void OnReadWipFile();
  void OnReadPlaybackFile();
  void OnWritePlaybackFile();
  // Model menu: a stock or fixture (type 1 or 4) or the design part (2)
  // from an STL file.
  void ReadStlSolid(std::uint16_t solidType);
  // View, Tool and Options menus.
  void OnNewView();
  void SetMachineType(std::int32_t type);
  void OnMonochrome();
  void OnViewInputFile();
  void OnViewErrorLog();
  // Shows a log file in the log window after closing the log that writes it;
  // the window comes up restored and on top. Its view, or null when the
  // file could not be shown.
  CTextView* ShowLogFile(const std::string& path, void (*closeLog)());
  void OnToolColor(int command);
  void OnToolDisplayMode(int command);
  void OnUnits(int command);
  // The modeless dialogs: 0 the section dialog, 2 the magnifier. Show
  // refreshes an open one, else opens it; close closes its window (the
  // magnifier's views then back to their normal display).
  void ShowModelessDialog(int which);
  void CloseModelessDialog(int which);
  bool IsModelessDialogOpen(int which) const;
  MagnifierDlg* Magnifier() const { return magnifier_.get(); }
  // After a pick moved the section plane.
  void RefreshSectionDialog();
  // The Measure window, once Inspect > Measure... made it; the latest
  // results shown in it while it is visible.
  MeasureMiniFrame* MeasureFrame() const { return measureFrame_.get(); }
  void RefreshMeasureSheet();
  // Model menu dialogs.
  void OnTranslate();
  void OnRotate();
  void OnScale();

  // The views a WIP file restores: the document's verification views are
  // reused in order, then new ones opened.
  void PrepareVerifyViewReuse();
  // The next view to restore, its frame at a place of the child area and
  // sized to a client area; none when no window could be made.
  ViewGraphicsContext* OpenSizedVerifyView(int left, int top, int width, int height);
  // Closes the verification views that a WIP read left without a context,
  // keeping one.
  void CloseUnusedVerifyViews();
  // After a write to the verification log: the log window shows the file
  // again, when it shows the verification log.
  void ReloadSessionLog();
  // After a G-code conversion wrote its log at path: the log window shows
  // it, when it shows an emulator's log (the last program's).
  void ReloadConversionLog(const std::string& path);

  // Before a playback file is read: the playback document exists and its
  // views may be reused.
  void PreparePlayViewReuse();
  // A playback view with its frame at a place of the child area and a
  // client area of a size, reused or new, and its new context; null when no
  // window could be made.
  ViewGraphicsContext* OpenSizedPlayView(int left, int top, int width, int height);
  // Closes the playback views that a playback read left without a window
  // of the file.
  void CloseEmptyPlayViews();
  // The engine has unlinked and emptied a playback view's context.
  void ReleasePlayViewContext(ViewGraphicsContext* context);

  // The accurate zoom window of the current document, made or brought to
  // the top and readied; null without a document.
  ViewGraphicsContext* OpenZoomView();
  bool MainDocHasZoomView() const;

  // The one open machine document, or null.
  NcMachineDoc* MachineDocument() const { return machineDocument_; }
  void SetMachineDocument(NcMachineDoc* document) { machineDocument_ = document; }
  // Opens a machine model file: its directory becomes the machine
  // directory (a path without one keeps it), the machine document opens
  // the file, and a document left without a window gets a new machine
  // view. The document, or null when the file did not open.
  NcMachineDoc* LoadMachineFile(const std::string& path);
  // Machine menu.
  void OnMachineLoad();
  void OnCollisionOptions();
  void OnJogPanel();
  void OnLoadMachineTools();
  void OnUpdateSetup();
  void OnSetOrigin();
  // After a machine opened: the machine window beside the first
  // verification view, the other windows minimised.
  void LayoutSimulationWindows();

  KolbraneDoc* CurrentDocument() const { return currentDocument_; }
  NcPlayDoc* PlaybackDocument() const { return playbackDocument_; }
  void SetPlaybackDocument(NcPlayDoc* document) { playbackDocument_ = document; }
  CTextDoc* LogDocument() const { return logDocument_; }
  void SetLogDocument(CTextDoc* document) { logDocument_ = document; }
  void SetCurrentDocument(KolbraneDoc* document) { currentDocument_ = document; }
  std::int32_t StopFlag() const { return stopFlag_; }
  // A run or playback loop is in progress inside the Start command.
  bool InRunLoop() const { return inRunLoop_; }
  bool ToolTipsOn() const { return toolTipsOn_ != 0; }
  bool Closing() const { return closing_ != 0; }

 private:
  bool CreateBars();
  // The current document's control panel when its frame is not minimised.
  NcControlPanelView* VisibleControlPanel() const;
  void SizeStatusPanes();
  void CheckVersionNumber();
  void SaveBarState();
  void RouteCommands();
  void RouteBarCommands();
  void RouteGoToCommands();
  void RouteDefaultsCommands();
  void RouteFileCommands();
  void RouteModelCommands();
  void RouteViewCommands();
  // Whether the document's graphics views carry a command.
  bool IsGraphicsViewCommand(int command) const;
  void RouteToolCommands();
  void RouteOptionsCommands();
  void RouteDialogCommands();
  // A stock or fixture box or cylinder from its dialog, replacing the
  // selected solid when the dialog's Modify asks for it.
  template <class SolidDialog>
  void NewStockSolid(std::uint16_t solidType, int kind, void (*create)());
  void RouteInspectionCommands();
  void RouteMachineCommands();
  // One pass of the run loop: the verifier's motion, the machine's step or
  // both, as the program runner's mode says; the machine window redrawn.
  // True when the run has ended.
  bool StepSimulationRun();
  // The verifier takes part in a run (the runner is not driving the
  // machine alone).
  bool VerifierRuns() const;
  // The program runner drives the loaded machine.
  bool MachineRuns() const;
  // Entering Simulate mode: the runner back at the program's start and the
  // machine at zero, or the reason the machine cannot run.
  void PrepareMachineRun();
  // Back in Setup mode: the machine at zero.
  void ResetMachineForSetup();
  // The end of a machine run: the status bar adds the machine's reports
  // to what the run's end said.
  void ShowMachineRunEnd();
  // The machine document takes the machine's tree again (it changed or
  // moved) and redraws; with refit the machine views fit their cameras to
  // it again.
  void RetakeMachine(bool refit = false);
  // One slot per tool number of the setup's program.
  void MakeToolListFromProgram();
  // Changes the machine's tree (tools mounted, stock replaced) with the
  // run's collision groups kept clear of freed models; then the machine
  // window shows the new tree.
  void ChangeMachineTree(const std::function<void()>& change, bool refit = false);
  void OnUseAllCL();
  void OnMeasure();

  std::int32_t toolTipsOn_ = 1;
  std::int32_t closing_ = 0;
  KolbraneDoc* currentDocument_ = nullptr;
  CTextDoc* logDocument_ = nullptr;
  NcPlayDoc* playbackDocument_ = nullptr;
  NcMachineDoc* machineDocument_ = nullptr;
  std::int32_t stopFlag_ = 0;
  std::int32_t savedMode_ = kNcModeSetup;
  std::int32_t pendingGraphicsMode_ = 0;
  unsigned runTimerId_ = 0;
  std::string progressFormat_;
  // The Turbo state when the frame was minimised during a run; -1 when it
  // was not.
  int turboBeforeMinimise_ = -1;
  // A run or playback loop is in progress inside the Start command.
  bool inRunLoop_ = false;
  // The last motion the engine reported, and whether it is still to show.
  RunStatus runStatus_;
  BlockStateTracker blockState_;
  bool runStatusPending_ = false;
  std::unique_ptr<SectionDlg> sectionDialog_;
  std::unique_ptr<MagnifierDlg> magnifier_;
  std::unique_ptr<MeasureMiniFrame> measureFrame_;
  // Verification views a WIP read may reuse, and the next one.
  int viewsToReuse_ = 0;
  int nextViewToReuse_ = 0;
  SimulateBar simulateBar_;
  SetupBar setupBar_;
  CameraBar cameraBar_;
};

// The application's main frame, or null before it exists and after it is
// gone.
NcMainFrame* MainFrame();
