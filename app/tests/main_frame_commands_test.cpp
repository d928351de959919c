#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/color_combo_box.h"
#include "app/control_panel_view.h"
#include "app/goto_targets.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "app/playback_view.h"
#include "app/tests/support/shell_fixture.h"
#include "app/verification_document.h"
#include "app/verification_view.h"
#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "gcode/gcode_job.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "platform/desktop_services.h"
#include "platform/dialog_layout.h"
#include "platform/dialog_script.h"
#include "platform/status_panes.h"
#include "verify/playback/playback_recorder.h"

namespace {

class MainFrameCommandsTest : public ShellTest {
 protected:
  void TearDown() override {
    SetProcessStartHandler({});
    ncEngine.recording = 0;
    ncEngine.writeImageAtToolChange = ncEngine.writeImageAtError = 0;
    ShellTest::TearDown();
  }
  CommandUi Update(int command) { return Frame().Commands().Update(command); }
  void Run(int command) { ASSERT_TRUE(Frame().Commands().Execute(command)) << command; }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessageBox& box : boxes.shown) texts.push_back(box.text);
    return texts;
  }
  // The program opened, switched to simulation and run to its end.
  void RunProgram() {
    ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
    Frame().OnSetupOrSimulate(kCmdSimulateMode);
    Frame().OnSimulateStart();
    ASSERT_TRUE(ProcessEventsUntil([] { return ncEngine.runFinished != 0; }));
  }
  int VerifyViewCount() { return Frame().CurrentDocument()->CountVerifyViews(); }
};

TEST_F(MainFrameCommandsTest, CommandsAreOfferedInTheirModes) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  struct Case {
    int command;
    std::int16_t mode;
    bool running;
    bool enabled;
  };
  const Case cases[] = {
      {kCmdWriteWip, kNcModeSetup, false, false},        {kCmdWriteWip, kNcModeSimulation, false, true},
      {kCmdReadWip, kNcModePlayback, false, false},      {kCmdReadPlayback, kNcModeSetup, false, true},
      {kCmdWritePlayback, kNcModeSimulation, true, false}, {kCmdWritePlayback, kNcModeSimulation, false, true},
      {kCmdStockStl, kNcModeSetup, false, true},         {kCmdFixtureStl, kNcModeSimulation, false, false},
      {kCmdDesignPart, kNcModeSimulation, false, true},  {kCmdDesignPart, kNcModeSimulation, true, false},
      {kCmdDesignPart, kNcModePlayback, false, false},   {kCmdDeleteSolids, kNcModeSimulation, false, false},
      {kCmdSetTypeFixture, kNcModeSetup, false, true},   {kCmdNewView, kNcModeSetup, false, true},
      {kCmdNewView, kNcModeSimulation, false, false},    {kCmdVerticalMachine, kNcModeSimulation, false, false},
      {kCmdToggleMachineType, kNcModeSimulation, false, true}, {kCmdToolSolid, kNcModePlayback, false, false},
      {kCmdToolSolid, kNcModeSimulation, true, true},    {kCmdUnitsMetric, kNcModeSimulation, false, false},
      {kCmdMonochrome, kNcModePlayback, false, true},    {kCmdViewErrorLog, kNcModeSimulation, true, true},
  };
  for (const Case& c : cases) {
    ncEngine.engineMode = c.mode;
    ncEngine.running = c.running;
    EXPECT_EQ(Update(c.command).Enabled(), c.enabled) << c.command << " mode " << c.mode << " running " << c.running;
  }
  ncEngine.running = 0;
  ncEngine.engineMode = kNcModeSetup;
}

TEST_F(MainFrameCommandsTest, ChecksAndRadioMarksFollowTheEngine) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  Run(kCmdToolColorYellow + 4);
  EXPECT_EQ(ncEngine.cutColorIndex, 5);
  EXPECT_EQ(Update(kCmdToolColorYellow + 4).Check(), 1);
  EXPECT_EQ(Update(kCmdToolColorYellow).Check(), 0);

  Run(kCmdToolContinuous);
  EXPECT_TRUE(ncEngine.continuousTool && !ncEngine.solidTool);
  EXPECT_EQ(Update(kCmdToolContinuous).Check(), 1);
  Run(kCmdToolWireFrame);
  EXPECT_EQ(Update(kCmdToolWireFrame).Check(), 1);

  for (int command : {kCmdMultiAxis, kCmdImageAtToolChange, kCmdImageAtError, kCmdEnhanceImage, kCmdColorWithTool}) {
    const int before = Update(command).Check();
    Run(command);
    EXPECT_EQ(Update(command).Check(), 1 - before) << command;
  }
  const bool grey = CurrentColorMap.grey;
  Run(kCmdMonochrome);
  EXPECT_EQ(CurrentColorMap.grey, !grey);
  Run(kCmdMonochrome);

  Run(kCmdVerticalMachine);
  EXPECT_EQ(ncEngine.machineTypeInUse, kNcMachineVertical);
  EXPECT_EQ(Update(kCmdVerticalMachine).Check(), 1);
  Run(kCmdToggleMachineType);
  EXPECT_EQ(ncEngine.machineTypeInUse, kNcMachineHorizontal);
  EXPECT_EQ(Update(kCmdHorizontalMachine).Check(), 1);
}

TEST_F(MainFrameCommandsTest, UnitsConvertTheLengthsOnlyWhenTheyChange) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ncEngine.engineMode = kNcModeSetup;
  const int current = ncEngine.unitsCommand;
  const float tolerance = ncEngine.settings.CircInterpTolr;
  Run(current);
  EXPECT_FLOAT_EQ(ncEngine.settings.CircInterpTolr, tolerance);
  const int other = current == kCmdUnitsInch ? kCmdUnitsMetric : kCmdUnitsInch;
  Run(other);
  EXPECT_EQ(ncEngine.unitsCommand, other);
  EXPECT_EQ(ncEngine.settings.InchUnits, other == kCmdUnitsInch);
  EXPECT_NE(ncEngine.settings.CircInterpTolr, tolerance);
  EXPECT_EQ(Update(other).Check(), 1);
  Run(current);
  EXPECT_NEAR(ncEngine.settings.CircInterpTolr, tolerance, 1e-6);
}

TEST_F(MainFrameCommandsTest, WipFilesAreWrittenWithTheirExtensionAndReadBack) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  RunProgram();
  std::vector<float> iso(ncEngine.viewList->viewMatrix, ncEngine.viewList->viewMatrix + 16);
  AnswerFileDialogs(directory.File("part.wipx"));
  Run(kCmdWriteWip);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Please use 'wip' extension in creating WIP file.\nWIP creation cancelled.");
  EXPECT_EQ(requests.at(0).title, "Write WIP file");
  EXPECT_TRUE(requests[0].save);

  const std::string wip = directory.File("part.WIP");
  AnswerFileDialogs(wip);
  Run(kCmdWriteWip);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, "WIP file " + wip + " created.");

  // A second view, then the WIP file's one view: the first is reused, the
  // second closed.
  ncEngine.engineMode = kNcModeSetup;
  Run(kCmdNewView);
  ASSERT_EQ(VerifyViewCount(), 2);
  ncEngine.engineMode = kNcModeSimulation;
  Run(kCmdReadWip);
  EXPECT_EQ(boxes.shown.size(), 2u) << boxes.shown.back().text;
  EXPECT_EQ(VerifyViewCount(), 1);
  ASSERT_NE(ncEngine.viewList, nullptr);
  EXPECT_EQ(ncEngine.viewList->next, nullptr);
  EXPECT_TRUE(ncEngine.viewList->gridBuilt);
  // Painting the restored view keeps its grid.
  ProcessEventsUntil([] { return false; }, 200);
  ASSERT_NE(ncEngine.viewList, nullptr);
  const auto& cells = ncEngine.viewList->cells;
  EXPECT_NE(std::count_if(cells.begin(), cells.end(), [](const Dexblock* chain) { return chain != nullptr; }), 0);
  EXPECT_NE(ncEngine.solids, nullptr);
  EXPECT_EQ(Frame().CurrentDocument()->Title(), wip);

  AnswerFileDialogs(directory.File("notes.txt"));
  Run(kCmdReadWip);
  EXPECT_EQ(boxes.shown.back().text, "Files with extension 'txt' are not supported for this function.");

  // Back in setup mode the restored view turns to the view it was written
  // in, not to a view from above.
  Frame().OnSetupOrSimulate(kCmdSetupMode);
  ASSERT_NE(ncEngine.viewList, nullptr);
  EXPECT_EQ(std::vector<float>(ncEngine.viewList->viewMatrix, ncEngine.viewList->viewMatrix + 16), iso);
}

// A WIP file keeps the part, not the motion, tool or time of the run that
// cut it: once it is read, the control panel and the status panes show
// nothing of the last run's end, and the colour box shows the colour
// chosen for cutting, not the one the run's tool change went on to.
TEST_F(MainFrameCommandsTest, ReadingAWipFileLeavesNoneOfTheLastRunsStatus) {
  ASSERT_TRUE(Start());  // with the control panel
  directory.Write("tools.apt", ToBytes("PARTNO TWO TOOLS\nUNITS/MM\nBOX/20,15,-5,40,30,10\nLOADTL/1\n"
                                       "CUTTER/6\nGOTO/25,20,15\nGOTO/25,20,5\nGOTO/25,20,15\nLOADTL/2\n"
                                       "CUTTER/4\nGOTO/35,25,15\nGOTO/35,25,5\nGOTO/35,25,15\nFINI\n"));
  Frame().OnToolColor(kCmdToolColorYellow + 2);
  ASSERT_NE(application->OpenDocumentFile(directory.File("tools.apt")), nullptr);
  Frame().OnSetupOrSimulate(kCmdSimulateMode);
  Frame().OnSimulateStart();
  ASSERT_TRUE(ProcessEventsUntil([] { return ncEngine.runFinished != 0; }));
  ASSERT_EQ(Frame().ComboSelection(kColorComboBox), 3) << "the second tool cuts in the next colour";
  NcControlPanelView* panel = Frame().CurrentDocument()->FindControlPanelView();
  ASSERT_NE(panel, nullptr);
  for (const int control : {1012, 1014}) ASSERT_NE(panel->ControlText(control), "") << control;
  ASSERT_EQ(panel->Bar()->Pos(), 100);
  AnswerFileDialogs(directory.File("part.wip"));
  Run(kCmdWriteWip);
  Run(kCmdReadWip);
  EXPECT_EQ(Frame().CurrentDocument()->Title(), directory.File("part.wip"));
  EXPECT_EQ(Frame().ComboSelection(kColorComboBox), 2);
  EXPECT_EQ(ncEngine.cutColorIndex, 3);
  for (const int pane : {1, 2, 3}) EXPECT_EQ(Frame().StatusBar().PaneText(pane), "") << pane;
  panel = Frame().CurrentDocument()->FindControlPanelView();
  ASSERT_NE(panel, nullptr);
  for (const int control : {1010, 1012, 1014}) EXPECT_EQ(panel->ControlText(control), "") << control;
  EXPECT_EQ(panel->Bar()->Pos(), 0);
}

// A run with a rapid into the block ends naming the road to its error, and
// the road leads there: Setup, "Next error", Simulate and Start stop the
// run at the rapid cut.
TEST_F(MainFrameCommandsTest, TheEndOfARunWithAnErrorNamesTheRoadThatStopsAtIt) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  directory.Write("rapid.apt", ToBytes("PARTNO RAPID\nUNITS/MM\nBOX/20,15,-5,40,30,10\nLOADTL/1\n"
                                       "CUTTER/6,0,0,0,0,0,30\nRAPID\nGOTO/5,5,5\nRAPID\nGOTO/5,5,-2\nGOTO/5,5,5\n"
                                       "GOTO/35,25,5\nFINI\n"));
  ASSERT_NE(application->OpenDocumentFile(directory.File("rapid.apt")), nullptr);
  Run(kCmdSimulateMode);
  Run(kCmdStart);
  ASSERT_EQ(ncEngine.runFinished, 1);
  EXPECT_EQ(Frame().StatusBar().PaneText(0),
            "End of simulation file: 1 error found (View Error Log; stop at errors: Setup, Next error, Simulate, Start)");

  for (const int command : {int(kCmdSetupMode), int(kCmdGoToNextError), int(kCmdSimulateMode), int(kCmdStart)})
    Run(command);
  EXPECT_EQ(ncEngine.runFinished, 0);
  EXPECT_NE(ncEngine.currentTool, nullptr);
  EXPECT_EQ(Frame().StatusBar().PaneText(0).rfind("Error: Rapid material cut from CLID", 0), 0u)
      << Frame().StatusBar().PaneText(0);
}

// A run whose path lies above the block ends saying that nothing was cut
// and where to look; one plunge into the block ends as ever.
TEST_F(MainFrameCommandsTest, TheEndOfARunThatCutNothingSaysSo) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  const struct {
    const char* plunge;
    std::string end;
  } runs[] = {{"GOTO/25,20,12", "End of simulation file: nothing was cut (check the work offset, tool lengths, units "
                                "and stock)"},
              {"GOTO/25,20,-2", "End of simulation file "}};
  for (const auto& run : runs) {
    directory.Write("part.apt", ToBytes(std::string("PARTNO PART\nUNITS/MM\nBOX/20,15,-5,40,30,10\nLOADTL/1\n"
                                                    "CUTTER/6,0,0,0,0,0,30\nGOTO/25,20,15\n") +
                                        run.plunge + "\nGOTO/25,20,15\nFINI\n"));
    ASSERT_NE(application->OpenDocumentFile(directory.File("part.apt")), nullptr);
    Run(kCmdSimulateMode);
    Run(kCmdStart);
    ASSERT_EQ(ncEngine.runFinished, 1) << run.plunge;
    EXPECT_EQ(Frame().StatusBar().PaneText(0), run.end) << run.plunge;
    Run(kCmdSetupMode);
  }
}

// Start once the run has reached the end of the program, or once a WIP
// file is read after it, runs nothing and says so: no start and end time
// in the log, no last run's time back in the panes. Setup, Simulate and
// Start run the program again.
TEST_F(MainFrameCommandsTest, StartAfterTheEndSaysNothingIsLeftToRun) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  const std::string nothingLeft =
      "The run has ended: choose Simulate > Setup, then Simulate and Start, to run the program again.";
  const std::string wip = directory.File("part.wip");
  const std::function<void()> afterTheEnd[] = {[] {}, [this, &wip] {
                                                 AnswerFileDialogs(wip);
                                                 Run(kCmdWriteWip);
                                                 Run(kCmdReadWip);
                                               }};
  for (std::size_t road = 0; road < std::size(afterTheEnd); ++road) {
    ASSERT_NO_FATAL_FAILURE(RunProgram());
    afterTheEnd[road]();
    std::vector<std::string> panes;
    for (const int pane : {1, 2, 3}) panes.push_back(Frame().StatusBar().PaneText(pane));
    const std::string log = Log();
    Run(kCmdStart);
    EXPECT_EQ(Frame().StatusBar().PaneText(0), nothingLeft) << road;
    for (const int pane : {1, 2, 3}) EXPECT_EQ(Frame().StatusBar().PaneText(pane), panes[pane - 1]) << road;
    EXPECT_EQ(Log(), log) << road;

    for (const int command : {int(kCmdSetupMode), int(kCmdSimulateMode), int(kCmdStart)}) Run(command);
    EXPECT_EQ(ncEngine.runFinished, 1) << road;
    EXPECT_NE(Frame().StatusBar().PaneText(0), nothingLeft) << road;
    Run(kCmdSetupMode);
  }
}

TEST_F(MainFrameCommandsTest, PlaybackRecordingIsToggledAndItsFileChecked) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  RunProgram();
  AnswerFileDialogs(directory.File("run.plx"));
  Run(kCmdWritePlayback);
  EXPECT_EQ(boxes.shown.back().text,
            "Please use 'pla' extension in creating playback file.\nPlayback creation cancelled.");
  EXPECT_EQ(ncEngine.recording, 0);

  requests.clear();
  AnswerFileDialogs(directory.File("run.pla"));
  Run(kCmdWritePlayback);
  EXPECT_EQ(ncEngine.recording, 1);
  EXPECT_TRUE(PlaybackRecordingOpen());
  EXPECT_EQ(Update(kCmdWritePlayback).Check(), 1);
  Run(kCmdWritePlayback);
  EXPECT_EQ(ncEngine.recording, 0);
  EXPECT_FALSE(PlaybackRecordingOpen());
  ASSERT_EQ(requests.size(), 1u);
  // The dialog offers what it takes.
  EXPECT_EQ(requests[0].filter, "Playback files (*.pla) | *.pla||");

  AnswerFileDialogs(directory.File("run.txt"));
  Run(kCmdReadPlayback);
  EXPECT_EQ(boxes.shown.back().text, "Files with extension 'txt' are not supported for this function.");
}

// Options > Write image at tool change and at error: the run writes the
// view as numbered bitmaps named after the program, in the current
// directory.
TEST_F(MainFrameCommandsTest, TheRunWritesImagesAtAToolChangeAndAtAnError) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  directory.Write("tools.apt", ToBytes("PARTNO IMAGES\nUNITS/MM\nBOX/20,15,-5,40,30,10\nLOADTL/1\n"
                                       "CUTTER/6,0,0,0,0,0,30\nRAPID\nGOTO/5,5,5\nRAPID\nGOTO/5,5,-2\nGOTO/5,5,5\n"
                                       "LOADTL/2\nCUTTER/4,0,0,0,0,0,30\nRAPID\nGOTO/35,25,5\nFINI\n"));
  Run(kCmdImageAtToolChange);
  Run(kCmdImageAtError);
  ASSERT_NE(application->OpenDocumentFile(directory.File("tools.apt")), nullptr);
  Frame().OnSetupOrSimulate(kCmdSimulateMode);
  Frame().OnSimulateStart();
  ASSERT_TRUE(ProcessEventsUntil([] { return ncEngine.runFinished != 0; }));

  EXPECT_EQ(directory.Read("tool001e.bmp").substr(0, 2), "BM");
  EXPECT_EQ(directory.Read("tool002.bmp").substr(0, 2), "BM");
  const std::string log = Log();
  EXPECT_NE(log.find("(image file:  tool001e.bmp)"), std::string::npos) << log;
  EXPECT_NE(log.find("Writing image file tool002.bmp"), std::string::npos) << log;
}

// A WIP or playback file keeps where the view stood in the child area,
// and reading it puts the view back there.
TEST_F(MainFrameCommandsTest, WipAndPlaybackFilesKeepWhereTheViewStood) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  RunProgram();
  PlatformChildFrame* frame = Frame().CurrentDocument()->Views().front()->Frame();
  ASSERT_NE(frame, nullptr);
  frame->SetWindowRect(30, 20, frame->WindowWidth(), frame->WindowHeight());
  const auto u16 = [](const std::string& bytes, std::size_t at) {
    return static_cast<int>(static_cast<std::uint8_t>(bytes.at(at)) | static_cast<std::uint8_t>(bytes.at(at + 1)) << 8);
  };

  AnswerFileDialogs(directory.File("part.wip"));
  Run(kCmdWriteWip);
  const std::string wip = directory.Read("part.wip");
  const std::size_t viewport = 148 + static_cast<std::size_t>(u16(wip, 72));
  EXPECT_EQ(u16(wip, viewport), 30);
  EXPECT_EQ(u16(wip, viewport + 6), 20);
  frame->SetWindowRect(0, 0, frame->WindowWidth(), frame->WindowHeight());
  Run(kCmdReadWip);
  frame = Frame().CurrentDocument()->Views().front()->Frame();
  EXPECT_EQ(frame->X(), 30);
  EXPECT_EQ(frame->Y(), 20);

  AnswerFileDialogs(directory.File("run.pla"));
  Run(kCmdWritePlayback);
  Run(kCmdWritePlayback);
  const std::string playback = directory.Read("run.pla");
  EXPECT_EQ(u16(playback, 152 + 84), 30);
  EXPECT_EQ(u16(playback, 152 + 88), 20);
  Run(kCmdReadPlayback);
  ASSERT_NE(Frame().PlaybackDocument(), nullptr);
  PlatformChildFrame* played = Frame().PlaybackDocument()->Views().front()->Frame();
  EXPECT_EQ(played->X(), 30);
  EXPECT_EQ(played->Y(), 20);
}

TEST_F(MainFrameCommandsTest, TheInputFileOpensInTheEditorWithoutAShell) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  std::vector<std::string> started;
  SetProcessStartHandler([&](const std::vector<std::string>& arguments) {
    started = arguments;
    return true;
  });
  ncEngine.settings.Editor = "kate --new";
  ncEngine.programPath = "/parts/my part; rm -rf x.apt";
  Run(kCmdViewInputFile);
  EXPECT_EQ(started, (std::vector<std::string>{"kate", "--new", "/parts/my part; rm -rf x.apt"}));

  ncEngine.settings.LogFile = directory.File("missing.out");
  Run(kCmdViewErrorLog);
  EXPECT_EQ(boxes.shown.back().text, "Error: Unable to open " + directory.File("missing.out"));
}

TEST_F(MainFrameCommandsTest, AStlFileBecomesAFixtureAndOtherExtensionsAreRefused) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  directory.Write("block.stl", ToBytes("solid block\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                                       "vertex 0 1 0\nendloop\nendfacet\nendsolid block\n"));
  AnswerFileDialogs(directory.File("block.stl"));
  Run(kCmdFixtureStl);
  ASSERT_NE(ncEngine.solids, nullptr);
  EXPECT_EQ(ncEngine.solids->solidType, kNcSolidFixture);
  EXPECT_EQ(requests.at(0).title, "Read SLA file");

  AnswerFileDialogs(directory.File("block.obj"));
  Run(kCmdStockStl);
  EXPECT_EQ(boxes.shown.back().text, "Files with extension 'obj' are not supported for this function.");
}

}  // namespace

namespace {

TEST_F(MainFrameCommandsTest, EditToolListRebuildsTheLoadedToolpathsCutters) {
  constexpr int kEditToolList = 32906;
  ASSERT_TRUE(Start({"-NOBARS"}));
  EXPECT_FALSE(Update(kEditToolList).Enabled());
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
  ASSERT_NE(ncEngine.toolpath, nullptr);
  EXPECT_TRUE(Update(kEditToolList).Enabled());
  for (const int button : {kDlgCancel, kDlgOk}) {
    SetDialogHandler([button](DialogDriver& user) {
      EXPECT_EQ(user.Caption(), "Edit Tool List");
      EXPECT_DOUBLE_EQ(std::stod(user.Text(4154)), 6.0);
      user.Type(4154, "8");
      user.Leave(4154);
      user.Click(button);
    });
    Run(kEditToolList);
    SetDialogHandler({});
    EXPECT_FLOAT_EQ(ncEngine.toolpath->cutter->D, button == kDlgOk ? 8.0f : 6.0f);
  }
  EXPECT_EQ(Frame().CurrentDocument()->Job().tools[0].diameter, 8.0f);
}

TEST_F(MainFrameCommandsTest, EditToolListReturnsToAToolThatCannotBeBuilt) {
  constexpr int kMillType = 4129, kFormName = 4147;
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
  int shown = 0;
  SetDialogHandler([&shown](DialogDriver& user) {
    if (++shown == 1) {
      user.Select(kMillType, 1);
      user.Type(kFormName, "NO-SUCH-FORM");
      user.Leave(kFormName);
      user.Click(kDlgOk);
    } else {
      EXPECT_EQ(user.Text(kFormName), "NO-SUCH-FORM");
      user.Click(kDlgCancel);
    }
  });
  Run(32906);
  SetDialogHandler({});
  EXPECT_EQ(shown, 2);
  EXPECT_FLOAT_EQ(ncEngine.toolpath->cutter->D, 6.0f);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"These tools cannot be built from their parameters: 1.\nThey keep "
                                                 "their previous definitions until their parameters are corrected."});
}

TEST_F(MainFrameCommandsTest, EditToolListSaysWhenToolsFoundNoSlot) {
  std::string program = "UNITS/MM\n";
  for (int n = 1; n <= kJobTools + 1; ++n)
    program += "CUTTER/6,0,0,0,0,0,30\nTOOLNO/" + std::to_string(n) + "\nGOTO/5,5," + std::to_string(n) + "\n";
  directory.Write("many-tools.apt", ToBytes(program + "FINI\n"));
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(directory.File("many-tools.apt")), nullptr);
  std::size_t listed = 0;
  SetDialogHandler([&listed](DialogDriver& user) { listed = user.Items(1112).size(); });
  Run(32906);
  SetDialogHandler({});
  EXPECT_EQ(listed, static_cast<std::size_t>(kJobTools));
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"The current file has more tools than can be edited.\nOnly its first 200 tools are listed."});
}

}  // namespace
