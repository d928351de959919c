#include "app/kolbrane_app.h"

#include <clocale>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "app/document_views.h"
#include "app/main_frame_menu.h"
#include "app/tests/support/shell_fixture.h"
#include "app/verification_document.h"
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
  const std::string question =
      "Do you wish to change to Setup/Wireframe mode for the new NC program ?\n Select Yes to continue. Select No to "
      "remain in Simulation mode.";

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

TEST_F(KolbraneAppTest, NumbersStayInTheCLocale) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 2.5);
  EXPECT_STREQ(text, "2.5");
}

}  // namespace
