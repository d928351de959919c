#include "app/kolbrane_app.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "app/document_views.h"
#include "app/main_frame_menu.h"
#include "app/tests/support/shell_fixture.h"
#include "app/verification_document.h"
#include "graphics/graphics_context.h"
#include "platform/dialog_script.h"
#include "platform/status_panes.h"

namespace {

using KolbraneAppTest = ShellTest;

int FramesOf(const KolbraneDoc& document, bool controlPanel) {
  int count = 0;
  for (PlatformView* view : document.Views())
    count += controlPanel ? dynamic_cast<NcControlPanelView*>(view) != nullptr
                          : dynamic_cast<KolbraneView*>(view) != nullptr;
  return count;
}

constexpr const char* kSetupQuestion =
    "Do you wish to change to Setup/Wireframe mode for the new NC program ?\n Select Yes to continue. Select No to "
    "remain in Simulation mode.";

// The part the first view's grid holds: each cell's segment count, then
// the near and far depth of each segment, row by row.
std::vector<float> PartGrid() {
  std::vector<float> grid;
  const ViewGraphicsContext* view = ncEngine.viewList;
  for (int row = 0; row < view->gridHeight; ++row)
    for (int column = 0; column < view->gridWidth; ++column) {
      const std::size_t countAt = grid.size();
      grid.push_back(0);
      for (const Dexblock* segment = GridChain(view, column, row); segment != nullptr; segment = segment->next) {
        ++grid[countAt];
        grid.insert(grid.end(), {segment->nearDepth, segment->farDepth});
      }
    }
  return grid;
}

class OpenRoadTest : public ShellTest {
 protected:
  // Every dialog opened is named and cancelled: a file refused before the
  // mode question reaches none.
  void SetUp() override {
    ShellTest::SetUp();
    SetDialogHandler([this](DialogDriver& dialog) { dialogs.push_back(dialog.Caption()); });
  }
  void TearDown() override {
    SetDialogHandler({});
    ShellTest::TearDown();
  }
  // The program opened, simulated to its end: a cut part in the views.
  void CutPart() {
    part = WriteProgram("part.apt");
    ASSERT_NE(application->OpenDocumentFile(part), nullptr);
    Frame().OnSetupOrSimulate(kCmdSimulateMode);
    Frame().OnSimulateStart();
    ASSERT_TRUE(ProcessEventsUntil([] { return ncEngine.runFinished != 0; }));
    cut = PartGrid();
    ASSERT_FALSE(cut.empty());
  }
  // Nothing was opened: the cut part is still shown, in simulation.
  void ExpectCutPartKept(const std::string& when) {
    EXPECT_EQ(Document().PathName(), part) << when;
    EXPECT_EQ(ncEngine.engineMode, kNcModeSimulation) << when;
    EXPECT_TRUE(PartGrid() == cut) << when;
  }
  std::string part;
  std::vector<float> cut;
  std::vector<std::string> dialogs;
};

TEST_F(KolbraneAppTest, StartUpShowsTheFrameWithTheVerificationViewBesideTheControlPanel) {
  ASSERT_TRUE(Start());

  NcMainFrame& frame = Frame();
  EXPECT_TRUE(frame.IsVisible());
  EXPECT_EQ(frame.Title(), "Kolbrane V3.0.4");
  ASSERT_NE(frame.CurrentDocument(), nullptr);
  EXPECT_EQ(frame.CurrentDocument()->Title(), "NcProgram");
  EXPECT_EQ(FramesOf(*frame.CurrentDocument(), false), 1);
  EXPECT_EQ(FramesOf(*frame.CurrentDocument(), true), 1);
  PlatformChildFrame* verification = nullptr;
  PlatformChildFrame* panel = nullptr;
  for (PlatformView* view : frame.CurrentDocument()->Views())
    (dynamic_cast<KolbraneView*>(view) != nullptr ? verification : panel) = view->Frame();
  EXPECT_EQ(verification->X(), panel->WindowWidth());
  EXPECT_EQ(verification->WindowWidth(), frame.ClientWidth() - panel->WindowWidth());

  EXPECT_EQ(frame.MenuItemText(kCmdAbout), "&About Kolbrane...");
  EXPECT_EQ(ncEngine.engineMode, kNcModeSetup);
  EXPECT_EQ(ncEngine.multiAxis, 1);
  EXPECT_EQ(ncEngine.appTitle, "Kolbrane");
  EXPECT_TRUE(frame.IsControlBarVisible(kSimulationBarId));
  EXPECT_NE(Profile().find("VersionNumber=301"), std::string::npos);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(application->ExitInstance(), 0);
}

TEST_F(KolbraneAppTest, NoBarsStartsWithoutControlPanelAndBars) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  EXPECT_EQ(FramesOf(*Frame().CurrentDocument(), true), 0);
  for (int bar : {kSetupBarId, kSimulationBarId, kCameraBarId}) EXPECT_FALSE(Frame().IsControlBarVisible(bar)) << bar;
}

TEST_F(KolbraneAppTest, ACommandLineFileOpensIntoTheOneVerificationDocument) {
  WriteProgram("part.APT");
  ASSERT_TRUE(Start({"  part.APT ", "-NOBARS"}));
  KolbraneDoc* document = Frame().CurrentDocument();
  EXPECT_EQ(document->PathName(), "part.APT");
  EXPECT_EQ(document->Title(), "part.APT");
  EXPECT_EQ(ncEngine.programPath, "part.APT");
  EXPECT_EQ(application->Template(kVerifyTemplate)->Documents().size(), 1u);
  EXPECT_FALSE(application->RunRequested());
}

TEST_F(KolbraneAppTest, UnsupportedOrTooShortFileNamesAreRefusedWithTheExtension) {
  const std::pair<std::string, std::string> cases[] = {
      {"part.txt", "Files with extension 'txt' are not supported for this function."},
      {"cl", "Files with extension 'cl' are not supported for this function."},
  };
  for (const auto& [file, message] : cases) {
    boxes.shown.clear();
    ASSERT_TRUE(Start({file}));
    ASSERT_EQ(boxes.shown.size(), 1u) << file;
    EXPECT_EQ(boxes.shown[0].text, message);
    EXPECT_EQ(boxes.shown[0].style, kMbOk | kMbIconExclamation);
    EXPECT_EQ(Frame().CurrentDocument()->Title(), "NcProgram");
    application.reset();
  }
}

TEST_F(KolbraneAppTest, OpeningOutsideSetupAsksToChangeMode) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  for (const char* name : {"a.apt", "b.apt", "c.apt"}) WriteProgram(name);
  const std::string question = kSetupQuestion;

  ncEngine.engineMode = kNcModeSimulation;
  boxes.answers = {kIdCancel};
  EXPECT_EQ(application->OpenDocumentFile("a.apt"), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, question);
  EXPECT_EQ(boxes.shown[0].style, kMbYesNoCancel | kMbIconQuestion);
  EXPECT_EQ(ncEngine.engineMode, kNcModeSimulation);

  boxes.answers = {kIdNo};
  EXPECT_NE(application->OpenDocumentFile("b.apt"), nullptr);
  EXPECT_EQ(ncEngine.engineMode, kNcModeSimulation);

  Frame().SetSavedMode(kNcModeSimulation);
  boxes.answers = {kIdYes};
  EXPECT_NE(application->OpenDocumentFile("c.apt"), nullptr);
  EXPECT_EQ(ncEngine.engineMode, kNcModeSetup);
  EXPECT_EQ(Frame().SavedMode(), kNcModeSetup);
  EXPECT_EQ(boxes.shown.size(), 3u);
}

TEST_F(KolbraneAppTest, RunRequestEntersSimulationAndStartsOnceTheFileIsOpen) {
  WriteProgram("part.apt");
  ASSERT_TRUE(Start({"part.apt", "-RUN"}));
  EXPECT_TRUE(application->RunRequested());
  EXPECT_EQ(ncEngine.engineMode, kNcModeSetup);
  ASSERT_TRUE(ProcessEventsUntil([] { return ncEngine.runFinished != 0; }));
  EXPECT_NE(ncEngine.engineMode, kNcModeSetup);
}

// A file handed over in the middle of a run would reset the run, which
// then went on with the new file's program.
TEST_F(KolbraneAppTest, AHandedOverFileOpensOnlyOutsideARun) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  WriteProgram("second.cl");
  ncEngine.running = 1;
  application->ReceiveHandedOverCommandLine({"second.cl", "-RUN"});
  EXPECT_NE(Frame().CurrentDocument()->PathName(), "second.cl");
  EXPECT_EQ(Frame().StatusBar().PaneText(0),
            "second.cl is not opened while a run goes on; open it once the run has ended.");
  ncEngine.running = 0;
  application->ReceiveHandedOverCommandLine({"second.cl"});
  EXPECT_EQ(Frame().CurrentDocument()->PathName(), "second.cl");
  EXPECT_EQ(application->Template(kVerifyTemplate)->Documents().size(), 1u);
}

// The running window stands in a folder of its own: a later start made in
// another folder, naming a program by a name that both folders hold,
// opens its own folder's program.
TEST_F(KolbraneAppTest, EachStartOpensTheProgramItNamedFromItsOwnFolder) {
  WriteProgram("part.apt");
  ASSERT_TRUE(Start({"part.apt", "-NOBARS"}));
  application->ListenForLaterStarts();
  EXPECT_EQ(ncEngine.programPath, "part.apt");

  TempDirectory secondFolder(true);
  WriteWholeFile(secondFolder.File("part.apt"), "PARTNO SECOND\nBOX/0,0,-5,10,10,5\nFINI\n");
  {
    KolbraneApp secondStart({"part.apt"});
    ASSERT_TRUE(secondStart.HandOverToRunningCopy());
  }
  const std::string secondProgram = secondFolder.File("part.apt");
  ASSERT_TRUE(ProcessEventsUntil([&] { return Document().PathName() == secondProgram; }));
  EXPECT_EQ(ncEngine.programPath, secondProgram);
  EXPECT_NE(Log().find(secondProgram), std::string::npos);
  EXPECT_TRUE(boxes.shown.empty());
}

// A file that cannot be read is refused before the mode question: a Yes
// would have reset the part of the last run for nothing.
TEST_F(KolbraneAppTest, AnUnreadableFileIsRefusedBeforeTheModeQuestion) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ncEngine.engineMode = kNcModeSimulation;
  const std::string missing = directory.File("missing.apt");
  application->ReceiveHandedOverCommandLine({missing});
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Failed to open document.\n" + missing + ": No such file or directory");
  EXPECT_EQ(ncEngine.engineMode, kNcModeSimulation);
  EXPECT_EQ(Document().Title(), "NcProgram");
}

// What the road of a file's extension refuses it for is found before the
// mode question, and said in the road's own words: either answer to the
// question would have thrown away the part the last run cut.
TEST_F(OpenRoadTest, AFileRefusedForWhatItHoldsIsRefusedBeforeTheModeQuestion) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  CutPart();
  directory.Write("binary.apt", {'P', 0, 0, 0, 0x7f, 'E', 'L', 'F', 0, 0, 0, '\n', 0, 0, 0});
  directory.Write("binary.nc", {0, 0, 0, 1, 2, 3, 0, 0});
  directory.Write("notes.job", ToBytes("Only a note, with no job record\n"));
  directory.Write("slot.nc", ToBytes("G21 G90\nG1 X10. F100\nM30\n"));
  directory.Write("lost.job", ToBytes("Gcodefile\tslot.nc\nControllerFile\tmissing.qvn\n"));
  directory.Write("gone.job", ToBytes("Gcodefile\tgone.nc\n"));
  directory.Write("empty.apt", ToBytes(""));
  directory.Write("notes.apt", ToBytes("\n$$ CSYS / 1.0, 0.0, 0.0, $\nON THE NEXT LINE\n! LISTING\n  \n"));
  directory.Write("empty.inc", ToBytes(""));
  const std::pair<std::string, std::string> cases[] = {
      {"binary.apt", "The file '" + directory.File("binary.apt") +
                         "' is not Kolbrane data. It contains binary (non-text) data"},
      {"binary.nc", "Error: Unable to open file: " + directory.File("binary.nc") +
                        ": Holds binary (non-text) data\n Process aborted"},
      {"notes.job",
       "Error: Parsing failure  in file  " + directory.File("notes.job") + ", no job record in it\n Process aborted"},
      {"lost.job", "Error: Unable to read controller file: " + directory.File("missing.qvn") +
                       ": No such file or directory\n Process aborted"},
      {"gone.job",
       "Error: Unable to open file: " + directory.File("gone.nc") + ": No such file or directory\n Process aborted"},
      {"empty.apt", "The file '" + directory.File("empty.apt") + "' is not Kolbrane data. It has no GOTO statements"},
      {"notes.apt", "The file '" + directory.File("notes.apt") + "' is not Kolbrane data. It has no GOTO statements"},
      {"empty.inc", "Bad format in inc file."},
  };
  const std::pair<std::string, std::function<void(const std::string&)>> roads[] = {
      {"second start", [this](const std::string& path) { application->ReceiveHandedOverCommandLine({path}); }},
      {"File > Open", [this](const std::string& path) {
         AnswerFileDialogs(path);
         Frame().ExecuteCommand(kCmdFileOpen);
       }},
  };
  for (const auto& [road, open] : roads)
    for (const auto& [name, message] : cases) {
      boxes.shown.clear();
      open(directory.File(name));
      const std::string when = road + " " + name;
      ASSERT_EQ(boxes.shown.size(), 1u) << when;
      EXPECT_EQ(boxes.shown[0].text, message) << when;
      EXPECT_EQ(boxes.shown[0].style, kMbOk | kMbIconStop) << when;
      EXPECT_EQ(dialogs, std::vector<std::string>{}) << when;
      dialogs.clear();
      ExpectCutPartKept(when);
    }
}

// File > Open asks the mode question once a file has been chosen and
// accepted: a cancelled dialog keeps the cut part. During a run it is
// grey, as a file handed over then is not opened either.
TEST_F(OpenRoadTest, FileOpenAsksTheModeQuestionOnlyForAChosenFile) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  CutPart();
  AnswerFileDialogs("");
  Frame().ExecuteCommand(kCmdFileOpen);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_TRUE(boxes.shown.empty());
  ExpectCutPartKept("cancelled dialog");

  AnswerFileDialogs(WriteProgram("other.apt"));
  boxes.answers = {kIdCancel};
  Frame().ExecuteCommand(kCmdFileOpen);
  EXPECT_EQ(requests.size(), 2u);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, kSetupQuestion);
  ExpectCutPartKept("question cancelled");

  ncEngine.running = 1;
  Frame().UpdateCommandUi();
  const CommandState open = Frame().GetCommandState(kCmdFileOpen);
  EXPECT_FALSE(open.enabled);
  EXPECT_EQ(open.prompt, "Open an NC program. Not while a run is going: Stop ends it");
  ASSERT_FALSE(application->RecentFiles().Paths().empty());
  EXPECT_FALSE(Frame().GetCommandState(kCmdRecentFile1).enabled);
  Frame().ExecuteCommand(kCmdFileOpen);
  EXPECT_EQ(application->OpenDocumentFile(directory.File("other.apt")), nullptr);
  EXPECT_EQ(Frame().StatusBar().PaneText(0),
            directory.File("other.apt") + " is not opened while a run goes on; open it once the run has ended.");
  ncEngine.running = 0;
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(boxes.shown.size(), 1u);
  ExpectCutPartKept("during a run");
}

TEST_F(KolbraneAppTest, NumbersStayInTheCLocale) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 2.5);
  EXPECT_STREQ(text, "2.5");
}

}  // namespace
