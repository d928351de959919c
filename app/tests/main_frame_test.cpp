#include "app/main_frame.h"

#include <chrono>
#include <map>
#include <thread>

#include <QKeyEvent>
#include <QMainWindow>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/color_combo_box.h"
#include "app/document_views.h"
#include "app/goto_targets.h"
#include "app/main_frame_menu.h"
#include "app/simulation_loop.h"
#include "app/status_pane_texts.h"
#include "app/tests/support/shell_fixture.h"
#include "app/verification_document.h"
#include "app/window_placement_text.h"
#include "engine/engine_options.h"
#include "engine/host_services.h"
#include "engine/toolpath.h"
#include "platform/percent_bar.h"
#include "platform/status_panes.h"
#include "test_support/raster_program.h"

namespace {

using MainFrameTest = ShellTest;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(MainFrameTest, CloseIsRefusedDuringASimulation) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ncEngine.running = 1;
  Frame().SendCloseRequest();
  ncEngine.running = 0;
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Please stop simulation before exiting Kolbrane.");
  EXPECT_EQ(boxes.shown[0].style, kMbOk | kMbIconStop);
  EXPECT_TRUE(Frame().IsWindow());
  EXPECT_FALSE(Has(Profile(), "WindowPos"));
}

TEST_F(MainFrameTest, ClosingAsksAndOnlyYesWritesTheSettings) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  boxes.answers = {kIdNo};
  Frame().SendCloseRequest();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Do you really want to exit Kolbrane ?");
  EXPECT_EQ(boxes.shown[0].style, kMbYesNo | kMbIconQuestion);
  EXPECT_TRUE(Frame().IsWindow());
  EXPECT_FALSE(Has(Profile(), "WindowPos"));
  EXPECT_FALSE(Has(Profile(), "ToolTips"));

  Frame().SendCloseRequest();
  EXPECT_FALSE(Frame().IsWindow());
  EXPECT_TRUE(Frame().Closing());
  EXPECT_TRUE(Has(Profile(), "WindowPos=0,1,"));
  EXPECT_TRUE(Has(Profile(), "ToolTips=1"));
  EXPECT_TRUE(Has(Profile(), "InterruptResponseTime="));
}

TEST_F(MainFrameTest, ClosingStopsARunningPlayback) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ncEngine.playbackActive = 1;
  Frame().SendCloseRequest();
  EXPECT_EQ(Frame().StopFlag(), 1);
}

TEST_F(MainFrameTest, APlacementOfTenFieldsIsRestoredAndOthersAreIgnored) {
  WriteProfileForPlacement("0,1,-1,-1,-1,-1,10,20,810,620");
  ASSERT_TRUE(Start({"-NOBARS"}));
  EXPECT_EQ(Frame().Window().width(), 800);
  EXPECT_EQ(Frame().Window().height(), 600);
  application.reset();

  for (const char* bad : {"0,1,-1,-1,-1,-1,10,20,810", "0,1,-1,-1,-1,-1,10,20,810,6x0", "0,1,-1,-1,-1,-1,10,20,810,620,7"}) {
    WindowPlacement placement;
    placement.right = 5;
    EXPECT_FALSE(ParseWindowPlacement(bad, placement)) << bad;
    EXPECT_EQ(placement.right, 5) << bad;
  }
  WindowPlacement placement;
  ASSERT_TRUE(ParseWindowPlacement("2,3,-1,-1,-1,-1,10,20,810,620", placement));
  EXPECT_EQ(FormatWindowPlacement(placement), "2,3,-1,-1,-1,-1,10,20,810,620");
}

TEST_F(MainFrameTest, ClosingMaximisedStoresRestoreToMaximised) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  Frame().ShowWindow(ShowCommand::kMaximized);
  Frame().SendCloseRequest();
  EXPECT_TRUE(Has(Profile(), "WindowPos=2,"));
}

TEST_F(MainFrameTest, ClosingMinimisedKeepsThePreviousPlacement) {
  WriteProfileForPlacement("0,1,-1,-1,-1,-1,10,20,810,620");
  ASSERT_TRUE(Start({"-NOBARS"}));
  Frame().ShowWindow(ShowCommand::kMinimized);
  Frame().SendCloseRequest();
  EXPECT_TRUE(Has(Profile(), "WindowPos=0,1,-1,-1,-1,-1,10,20,810,620"));
}

TEST_F(MainFrameTest, AVersionNumberOutOfRangeBecomes301) {
  const std::pair<const char*, int> cases[] = {{"300", 300}, {"10000", 10000}, {"299", 301}, {"10001", 301}};
  for (const auto& [stored, kept] : cases) {
    directory.Write("kolbrane.ini", ToBytes(std::string("[KolbraneResources]\nVersionNumber=") + stored + "\n"));
    ASSERT_TRUE(Start({"-NOBARS"}));
    EXPECT_EQ(ncEngine.settings.VersionNumber, kept) << stored;
    EXPECT_TRUE(Has(Profile(), "VersionNumber=" + std::to_string(kept))) << stored;
    application.reset();
  }
}

TEST_F(MainFrameTest, StatusPanesShowTheRunWhenNoControlPanelIsSeen) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ClMotion motion{};
  motion.clId = 42;
  ncEngine.simulatedTime = 3725.9;
  ncEngine.machiningTime = 3725.9 * 4;
  ncEngine.settings.RunTimeRead = 0;
  UpdateStatusBar(&motion, nullptr);
  StatusPanes& panes = Frame().StatusBar();
  EXPECT_EQ(panes.PaneText(1), "#42");
  EXPECT_EQ(panes.PaneText(2), " 25% complete");
  EXPECT_EQ(panes.PaneText(3), "01:02:05");

  UpdateStatusBar(nullptr, nullptr);
  EXPECT_EQ(panes.PaneText(1), "");

  SetStatusText("Reading 'part.apt'...");
  EXPECT_EQ(panes.PaneText(0), "Reading 'part.apt'...");
}

TEST_F(MainFrameTest, TheStatusPanesAgreeWithAVisibleControlPanel) {
  ASSERT_TRUE(Start());
  ClMotion motion{};
  motion.clId = 7;
  StatusPanes& panes = Frame().StatusBar();
  ncEngine.simulatedTime = 30.0;
  ncEngine.machiningTime = 120.0;
  ncEngine.runTimeRead = 0;
  ncEngine.settings.RunTimeRead = 0;
  UpdateStatusBar(&motion, nullptr);
  NcControlPanelView* panel = Frame().CurrentDocument()->FindControlPanelView();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ControlText(1010), "#7");
  EXPECT_EQ(panel->ControlText(1014), "00:00:30");
  EXPECT_EQ(panel->Bar()->Pos(), 25);
  EXPECT_EQ(panes.PaneText(1), "#7");
  EXPECT_EQ(panes.PaneText(2), " 25% complete");
  EXPECT_EQ(panes.PaneText(3), "00:00:30");
  // With run-time reading no total is known: the bar stays.
  ncEngine.runTimeRead = 1;
  ncEngine.simulatedTime = 60.0;
  UpdateStatusBar(&motion, nullptr);
  EXPECT_EQ(panel->Bar()->Pos(), 25);
  ncEngine.runTimeRead = 0;

  // The end of the program completes both.
  ncEngine.simulatedTime = 5.0;
  ncEngine.runFinished = 1;
  UpdateStatusBar(nullptr, nullptr);
  EXPECT_EQ(panes.PaneText(2), "100% complete");
  EXPECT_EQ(panel->Bar()->Pos(), 100);
  EXPECT_EQ(panes.PaneText(1), "#7");
}

// What the control panel and the status panes show of a run at a moment.
struct RunDisplay {
  std::string clId, time;
  int percent = 0;
  bool operator==(const RunDisplay&) const = default;
};

RunDisplay PanelDisplay(NcMainFrame& frame) {
  NcControlPanelView* panel = frame.CurrentDocument()->FindControlPanelView();
  return {panel->ControlText(1010), panel->ControlText(1014), panel->Bar()->Pos()};
}

RunDisplay PaneDisplay(NcMainFrame& frame) {
  const StatusPanes& panes = frame.StatusBar();
  const std::string progress = panes.PaneText(2);
  return {panes.PaneText(1), panes.PaneText(3), progress.empty() ? -1 : std::stoi(progress)};
}

// Samples the panel and the panes while a run pumps, whenever the panes
// changed, a few times. Each sample holds the pump long enough for the
// next pump, a motion later, to write the status again.
class RunSampler {
 public:
  explicit RunSampler(NcMainFrame& frame) {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this, &frame] {
      if (!frame.InRunLoop() || panel.size() == kSamples) return;
      if (!panes.empty() && PaneDisplay(frame) == panes.back()) return;
      panel.push_back(PanelDisplay(frame));
      panes.push_back(PaneDisplay(frame));
      std::this_thread::sleep_for(std::chrono::duration<double>(kStatusRefreshSeconds));
    });
    timer_.start();
  }
  static constexpr std::size_t kSamples = 4;
  std::vector<RunDisplay> panel, panes;

 private:
  QTimer timer_;
};

// The samples move on with the run and the two agree in each.
void ExpectTheSameMovingDisplay(const RunSampler& sampler, const char* run) {
  ASSERT_EQ(sampler.panel.size(), RunSampler::kSamples) << run;
  EXPECT_EQ(sampler.panel, sampler.panes) << run;
  for (std::size_t i = 1; i < sampler.panel.size(); ++i) {
    EXPECT_NE(sampler.panel[i].clId, "") << run;
    EXPECT_NE(sampler.panel[i].clId, sampler.panel[i - 1].clId) << run;
    EXPECT_GE(sampler.panel[i].time, sampler.panel[i - 1].time) << run;
  }
}

TEST_F(MainFrameTest, ThePanelAndThePanesShowTheSameMotionDuringATurboRunAndAPlayback) {
  ASSERT_TRUE(Start());
  NcMainFrame& frame = Frame();
  // Long enough for four samples however fast the machine cuts in Turbo.
  directory.Write("raster.apt", ToBytes(RasterProgramText(100000)));
  ASSERT_NE(application->OpenDocumentFile(directory.File("raster.apt")), nullptr);
  frame.OnSetupOrSimulate(kCmdSimulateMode);
  frame.OnSimulateTurbo();
  {
    RunSampler sampler(frame);
    frame.OnSimulateStart();
    ExpectTheSameMovingDisplay(sampler, "turbo");
  }
  EXPECT_EQ(ncEngine.runFinished, 1);

  // A shorter run, recorded and played back.
  directory.Write("short.apt", ToBytes(RasterProgramText(1500)));
  ASSERT_NE(application->OpenDocumentFile(directory.File("short.apt")), nullptr);
  frame.OnSetupOrSimulate(kCmdSimulateMode);
  AnswerFileDialogs(directory.File("run.pla"));
  ASSERT_TRUE(frame.Commands().Execute(kCmdWritePlayback));
  frame.OnSimulateStart();
  ASSERT_EQ(ncEngine.recording, 0);  // the end of the program wrote the file
  ASSERT_TRUE(frame.Commands().Execute(kCmdReadPlayback));
  ASSERT_EQ(ncEngine.engineMode, kNcModePlayback);
  RunSampler sampler(frame);
  frame.OnSimulateStart();
  ExpectTheSameMovingDisplay(sampler, "playback");
}

// A run ends on the program's last motion, a slow feed to line 9, with its
// whole machining time in the panel and the panes alike, where the
// playback of the run ends too.
TEST_F(MainFrameTest, ARunEndsOnItsLastMotionWithItsWholeTimeAsItsPlaybackDoes) {
  ASSERT_TRUE(Start());
  NcMainFrame& frame = Frame();
  directory.Write("slow-end.apt", ToBytes("PARTNO SLOW END\nUNITS/MM\nBOX/0,0,-10,40,30,10\nCUTTER/6\n"
                                          "FEDRAT/MMPM,60\nGOTO/5,5,5\nGOTO/5,5,-2\nGOTO/35,5,-2\n"
                                          "GOTO/35,25,-2\nFINI\n"));
  ASSERT_NE(application->OpenDocumentFile(directory.File("slow-end.apt")), nullptr);
  frame.OnSetupOrSimulate(kCmdSimulateMode);
  AnswerFileDialogs(directory.File("run.pla"));
  ASSERT_TRUE(frame.Commands().Execute(kCmdWritePlayback));
  frame.OnSimulateStart();
  ASSERT_EQ(ncEngine.runFinished, 1);
  const RunDisplay end = PaneDisplay(frame);
  EXPECT_EQ(end.clId, "#9");
  EXPECT_EQ(end.time, TimePaneText(ncEngine.simulatedTime));
  EXPECT_EQ(end.percent, 100);
  EXPECT_EQ(PanelDisplay(frame), end);

  ASSERT_TRUE(frame.Commands().Execute(kCmdReadPlayback));
  ASSERT_EQ(ncEngine.engineMode, kNcModePlayback);
  frame.OnSimulateStart();
  EXPECT_EQ(PaneDisplay(frame).clId, end.clId);
}

// Each run from the program's start, Setup and another program begin in
// the cut colour the user chose, whatever colours the tool changes of a
// run went on to.
TEST_F(MainFrameTest, EachRunAndProgramStartsInTheChosenCutColour) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  NcMainFrame& frame = Frame();
  NcSetOption(NcOption::kColorWithTool, true);
  directory.Write("two-tools.apt", ToBytes("PARTNO TWO TOOLS\nUNITS/MM\nBOX/0,0,-10,40,30,10\nLOADTL/1\n"
                                           "CUTTER/6\nGOTO/5,5,5\nGOTO/5,5,-2\nGOTO/35,5,-2\nLOADTL/2\n"
                                           "CUTTER/4\nGOTO/35,25,-2\nGOTO/35,25,5\nFINI\n"));
  ASSERT_NE(application->OpenDocumentFile(directory.File("two-tools.apt")), nullptr);
  frame.SelectComboItem(kColorComboBox, 1);  // Orange, colour 2
  frame.ExecuteCommand(kColorComboBox);
  for (int run = 0; run < 2; ++run) {
    frame.OnSetupOrSimulate(kCmdSimulateMode);
    EXPECT_EQ(ncEngine.cutColorIndex, 2) << run;
    frame.OnSimulateStart();
    EXPECT_EQ(ncEngine.cutColorIndex, 3) << run << ": the second tool's";
    frame.OnSetupOrSimulate(kCmdSetupMode);
    EXPECT_EQ(frame.ComboSelection(kColorComboBox), 1) << run;
  }
  frame.OnSetupOrSimulate(kCmdSimulateMode);
  frame.OnSimulateStart();
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("other.apt")), nullptr);
  EXPECT_EQ(ncEngine.cutColorIndex, 2);
  EXPECT_EQ(frame.ComboSelection(kColorComboBox), 1);
  NcSetOption(NcOption::kColorWithTool, false);
}

// Escape pressed while a Turbo run pumps ends the run there, and Turbo
// with it.
TEST_F(MainFrameTest, EscapeStopsATurboRunAtTheNextPump) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  NcMainFrame& frame = Frame();
  directory.Write("raster.apt", ToBytes(RasterProgramText(20000)));
  ASSERT_NE(application->OpenDocumentFile(directory.File("raster.apt")), nullptr);
  frame.OnSetupOrSimulate(kCmdSimulateMode);
  frame.OnSimulateTurbo();
  QTimer escape;
  QObject::connect(&escape, &QTimer::timeout, [&frame, &escape] {
    if (!frame.InRunLoop()) return;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame.Window(), &key);
    escape.stop();
  });
  escape.start(1);
  frame.OnSimulateStart();
  EXPECT_EQ(ncEngine.runFinished, 0);
  EXPECT_EQ(ncEngine.running, 0);
  ASSERT_NE(ncEngine.currentMotion, nullptr);
  // The first pump comes a tenth of a second into the run.
  EXPECT_LT(ncEngine.currentMotion->clId, 15000);
  // The stop ended Turbo, and the button says so at once: one click turns
  // it on again, and a second one off.
  EXPECT_EQ(ncEngine.turbo, 0);
  EXPECT_FALSE(frame.GetCommandState(kCmdTurbo).checked);
  for (const bool on : {true, false}) {
    frame.ExecuteCommand(kCmdTurbo);
    frame.UpdateCommandUi();
    EXPECT_EQ(ncEngine.turbo != 0, on);
    EXPECT_EQ(frame.GetCommandState(kCmdTurbo).checked, on);
  }
}

TEST_F(MainFrameTest, PaneWidthsFollowTheFrameAtEverySize) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  for (const auto& [width, height] : {std::pair{640, 480}, {1600, 1200}, {2400, 1400}}) {
    Frame().Resize(width, height);
    const auto expected = StatusPaneWidths(Frame().WindowWidth());
    for (int pane = 0; pane < 4; ++pane)
      EXPECT_EQ(Frame().StatusBar().PaneWidth(pane), expected[static_cast<std::size_t>(pane)]) << width;
  }
}

// The example INC program brings no stock: the message that says how to
// add one is wider than its pane at the frame's first size, which shows it
// cut with an ellipsis and holds the whole text in its tool tip. A message
// that fits has no tool tip.
TEST_F(MainFrameTest, AMessageWiderThanItsPaneCanBeReadWhole) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  Frame().ShowWindow(ShowCommand::kNormal);
  ASSERT_NE(application->OpenDocumentFile(KOLBRANE_EXAMPLES_DIR "/pocket.inc"), nullptr);
  Frame().ExecuteCommand(kCmdSimulateMode);
  Frame().ExecuteCommand(kCmdStart);
  StatusPanes& panes = Frame().StatusBar();
  const std::string message = panes.PaneText(0);
  ASSERT_TRUE(Has(message, "Model > Stock > Box... to add one.")) << message;
  EXPECT_EQ(panes.PaneTip(0), message);
  panes.SetPaneText(0, "Ready", true);
  EXPECT_EQ(panes.PaneTip(0), "");
}

TEST_F(MainFrameTest, RunPanesStayBlankUntilARunWritesThem) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  for (int pane = 1; pane < 4; ++pane) EXPECT_EQ(Frame().StatusBar().PaneText(pane), "") << pane;
}

TEST_F(MainFrameTest, CommandUpdatesFollowTheModeAndTheRun) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  NcMainFrame& frame = Frame();
  struct Expect {
    int command;
    bool enabled;
    bool checked;
  };
  const auto check = [&](const char* when, std::initializer_list<Expect> expects) {
    frame.UpdateCommandUi();
    for (const Expect& e : expects) {
      EXPECT_EQ(frame.GetCommandState(e.command).enabled, e.enabled) << when << " " << e.command;
      EXPECT_EQ(frame.GetCommandState(e.command).checked, e.checked) << when << " " << e.command;
    }
  };
  check("setup", {{kCmdStart, false, false},
                  {kCmdStop, false, false},
                  {kCmdTurbo, false, false},
                  {kCmdSetupMode, true, true},
                  {kCmdSimulateMode, true, false},
                  {kCmdExit, true, false},
                  {kCmdToolbars, true, false},
                  {32785, false, false},
                  {kCmdFileOpen, true, false}});

  frame.ExecuteCommand(kCmdSimulateMode);
  ncEngine.solidTool = 1;
  check("simulation", {{kCmdStart, true, false},
                       {kCmdStop, true, false},
                       {kCmdTurbo, true, false},
                       {kCmdSimulateMode, true, true},
                       {kCmdToolbars, false, false}});

  frame.ExecuteCommand(kCmdTurbo);
  EXPECT_EQ(ncEngine.solidTool, 0);
  ncEngine.running = 1;
  check("running", {{kCmdStart, true, true},
                    {kCmdStop, true, false},
                    {kCmdTurbo, true, true},
                    {kCmdSetupMode, false, false}});
  // A run reset to Setup while under way leaves Start unticked.
  ncEngine.running = 0;
  ncEngine.engineMode = kNcModeSetup;
  check("reset to setup", {{kCmdStart, false, false}});

  ncEngine.engineMode = kNcModePlayback;
  check("playback", {{kCmdTurbo, false, true}, {kCmdStart, true, false}, {kCmdStop, true, false}});
}

TEST_F(MainFrameTest, StopSetsTheFlagAndEndsTheRun) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ncEngine.engineMode = kNcModeSimulation;
  ncEngine.running = 1;
  ncEngine.runState = kNcRunBatch;
  Frame().ExecuteCommand(kCmdStop);
  EXPECT_EQ(Frame().StopFlag(), 1);
  EXPECT_EQ(ncEngine.running, 0);
  EXPECT_EQ(ncEngine.runState, kNcRunBatchPrepared);

  Frame().ExecuteCommand(kCmdStart);
  EXPECT_EQ(Frame().StopFlag(), 0);
}

TEST_F(MainFrameTest, EscapeClearsTheContinueFlag) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ncEngine.continueFlag = 1;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&Frame().Window(), &escape);
  EXPECT_EQ(ncEngine.continueFlag, 0);
}

TEST_F(MainFrameTest, TurboDuringAMinimisedRunComesBackOnRestore) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ncEngine.engineMode = kNcModeSimulation;
  ncEngine.running = 1;
  for (const int turboBefore : {0, 1}) {
    ncEngine.turbo = static_cast<std::uint8_t>(turboBefore);
    Frame().ShowWindow(ShowCommand::kMinimized);
    EXPECT_EQ(ncEngine.turbo, 1);
    Frame().ShowWindow(ShowCommand::kNormal);
    Frame().Window().showNormal();
    EXPECT_EQ(ncEngine.turbo, turboBefore);
  }
  // Resizing without a minimise leaves Turbo alone.
  ncEngine.turbo = 0;
  Frame().Resize(900, 700);
  EXPECT_EQ(ncEngine.turbo, 0);
  ncEngine.running = 0;
}

TEST_F(MainFrameTest, GoToCommandsSetTheTargetAndMarkTheListSelection) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  NcMainFrame& frame = Frame();
  EXPECT_EQ(frame.ComboCount(kGoToComboBox), 4);
  EXPECT_EQ(frame.ComboSelection(kGoToComboBox), 3);  // End

  frame.ExecuteCommand(kCmdGoToNextError);
  EXPECT_EQ(ncEngine.gotoTarget, kNcGotoNextError);
  EXPECT_EQ(frame.ComboSelection(kGoToComboBox), 2);
  frame.UpdateCommandUi();
  for (int command = kCmdGoToNextClPoint; command <= kCmdGoToEnd; ++command)
    EXPECT_EQ(frame.GetCommandState(command).checked, command == kCmdGoToNextError) << command;

  frame.SelectComboItem(kGoToComboBox, 1);
  frame.ExecuteCommand(kGoToComboBox);
  EXPECT_EQ(ncEngine.gotoTarget, kNcGotoNextTool);
}

TEST_F(MainFrameTest, PlaybackViewsSwitchToPlaybackModeAndBack) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  NcMainFrame& frame = Frame();
  ncEngine.engineMode = kNcModeMultiAxis;
  ncEngine.gotoTarget = kNcGotoPreviousClPoint;

  frame.OnPlayViewActivated();
  EXPECT_EQ(ncEngine.engineMode, kNcModePlayback);
  EXPECT_EQ(frame.SavedMode(), kNcModeMultiAxis);
  EXPECT_EQ(frame.ComboCount(kGoToComboBox), 8);
  EXPECT_EQ(frame.ComboSelection(kGoToComboBox), 4);
  frame.OnPlayViewActivated();
  EXPECT_EQ(frame.SavedMode(), kNcModeMultiAxis);

  frame.OnVerifyViewActivated();
  EXPECT_EQ(ncEngine.engineMode, kNcModeMultiAxis);
  EXPECT_EQ(frame.ComboCount(kGoToComboBox), 4);
  EXPECT_EQ(frame.ComboSelection(kGoToComboBox), -1);
}

TEST_F(MainFrameTest, TheControlPanelCommandOpensOneAndBringsItBack) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  NcMainFrame& frame = Frame();
  frame.UpdateCommandUi();
  EXPECT_FALSE(frame.GetCommandState(kCmdControlPanel).checked);
  frame.ExecuteCommand(kCmdControlPanel);
  frame.ExecuteCommand(kCmdControlPanel);
  EXPECT_EQ(frame.ChildFrames().size(), 2u);
  frame.UpdateCommandUi();
  EXPECT_TRUE(frame.GetCommandState(kCmdControlPanel).checked);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace

namespace {

TEST_F(MainFrameTest, ADroppedFileOpensLikeACommandLineFile) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  WriteProgram("dropped.cl");
  Frame().OnDropFiles({directory.File("dropped.cl"), directory.File("notes.txt")});
  EXPECT_EQ(Frame().CurrentDocument()->PathName(), directory.File("dropped.cl"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Files with extension 'txt' are not supported for this function.");
}

// Use all CL takes every motion into use again and forgets the CL range.
TEST_F(MainFrameTest, UseAllClActivatesEveryMotion) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
  ncEngine.clRangeLow = 3;
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next) motion->active = 0;
  Frame().ExecuteCommand(kCmdUseAllCl);
  EXPECT_EQ(ncEngine.clRangeLow, -1);
  int inactive = 0, motions = 0;
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next, ++motions)
      inactive += motion->active == 0;
  EXPECT_GT(motions, 0);
  EXPECT_EQ(inactive, 0);
}

}  // namespace

namespace {

// Stepping by CL point, the panel's feed is that of the block it stopped
// at: "RAPID" at the rapid blocks, the feed at the others.
TEST_F(MainFrameTest, GoToStopsShowTheFeedOfTheirBlock) {
  ASSERT_TRUE(Start());
  NcMainFrame& frame = Frame();
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
  frame.OnSetupOrSimulate(kCmdSimulateMode);
  frame.ExecuteCommand(kCmdGoToNextClPoint);
  NcControlPanelView* panel = frame.CurrentDocument()->FindControlPanelView();
  ASSERT_NE(panel, nullptr);
  std::map<std::string, std::string> feeds;
  for (int stop = 0; stop < 8 && !ncEngine.runFinished; ++stop) {
    frame.OnSimulateStart();
    feeds[panel->ControlText(1010)] = panel->ControlText(1001);
  }
  EXPECT_EQ(feeds["#9"], "600.0 MMPM");
  EXPECT_EQ(feeds["#10"], "600.0 MMPM");
  EXPECT_EQ(feeds["#12"], "RAPID");
  EXPECT_EQ(feeds["#13"], "600.0 MMPM");
}

}  // namespace
