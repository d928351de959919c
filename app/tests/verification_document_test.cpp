#include "app/verification_document.h"
#include "graphics/graphics_context.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/document_views.h"
#include "app/main_frame_menu.h"
#include "app/nc_doc_template.h"
#include "app/recent_files.h"
#include "app/tests/support/shell_fixture.h"
#include "engine/engine_state.h"
#include "engine/verification_log.h"
#include "platform/file_dialog.h"

namespace {

class VerificationDocumentTest : public ShellTest {
 protected:
  KolbraneView* VerifyView() {
    for (PlatformView* view : Document().Views())
      if (auto* verify = dynamic_cast<KolbraneView*>(view)) return verify;
    return nullptr;
  }
};

TEST_F(VerificationDocumentTest, AnAptClFileInUpperCaseLoadsItsToolpathAndSolids) {
  const std::string path = WriteProgram("part.CL");
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(path), nullptr);
  EXPECT_EQ(Document().InputKind(), kInputAptCl);
  EXPECT_EQ(Document().Title(), "part.CL");
  EXPECT_EQ(ncEngine.programPath, path);
  EXPECT_NE(ncEngine.toolpath, nullptr);
  EXPECT_NE(ncEngine.solids, nullptr);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(VerificationDocumentTest, EveryOpenReusesTheOneDocumentAndItsFrame) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  KolbraneDoc* first = &Document();
  PlatformChildFrame* frame = VerifyView()->Frame();
  EXPECT_EQ(Document().Title(), "NcProgram");
  for (const char* name : {"one.apt", "two.apt"}) {
    EXPECT_EQ(application->OpenDocumentFile(WriteProgram(name)), first) << name;
    EXPECT_EQ(VerifyView()->Frame(), frame) << name;
    EXPECT_EQ(Document().Title(), name);
  }
  EXPECT_EQ(application->Template(kVerifyTemplate)->Documents().size(), 1u);
  EXPECT_EQ(Document().CountVerifyViews(), 1);
}

TEST_F(VerificationDocumentTest, ATemplateWithoutADocumentNameTitlesItsDocumentUntitled) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  PlatformDocument* movie = application->Template(kMovieTemplate)->OpenDocumentFile("");
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->Title(), "Untitled");
  EXPECT_EQ(application->Template(kMovieTemplate)->OpenDocumentFile(""), movie);
}

TEST_F(VerificationDocumentTest, AFailedOpenKeepsThePreviousProgram) {
  const std::string good = WriteProgram("good.apt");
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(good), nullptr);

  // A named pipe is refused at once: opening it would wait for a writer.
  ASSERT_EQ(::mkfifo(directory.File("pipe.apt").c_str(), 0600), 0);
  std::filesystem::create_directory(directory.File("folder.apt"));
  const std::pair<std::string, std::string> refused[] = {{"missing.apt", "No such file or directory"},
                                                         {"pipe.apt", "Is a named pipe"},
                                                         {"folder.apt", "Is a directory"}};
  for (const auto& [name, reason] : refused) {
    boxes.shown.clear();
    EXPECT_EQ(application->OpenDocumentFile(directory.File(name)), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Failed to open document.\n" + directory.File(name) + ": " + reason);
    EXPECT_EQ(Document().Title(), "good.apt");
    EXPECT_EQ(Document().PathName(), good);
  }
}

TEST_F(VerificationDocumentTest, FileOpenAsksForAProgramAndOpensIt) {
  const std::string path = WriteProgram("chosen.apt");
  ASSERT_TRUE(Start({"-NOBARS"}));
  AnswerFileDialogs(path);
  Frame().ExecuteCommand(kCmdFileOpen);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].title, "Open program file");
  EXPECT_EQ(requests[0].defaultExtension, "cl");
  EXPECT_EQ(requests[0].filter,
            "APT CL files (*.apt;*.cl;*.acl) | *.apt;*.cl;*.acl |G Code files (*.nc;*.ngc;*.tap;*.gcode;*.cnc) | "
            "*.nc;*.ngc;*.tap;*.gcode;*.cnc |Dromel job files (*.job) | *.job |Vozidud files (*.inc) | *.inc||");
  EXPECT_EQ(Document().PathName(), path);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(VerificationDocumentTest, FileOpenRefusesOtherExtensionsBeforeTheModeQuestion) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  for (const std::int16_t mode : {kNcModeSetup, kNcModeSimulation}) {
    ncEngine.engineMode = mode;
    boxes.shown.clear();
    AnswerFileDialogs(directory.File("notes.TXT"));
    Frame().ExecuteCommand(kCmdFileOpen);
    ASSERT_EQ(boxes.shown.size(), 1u) << mode;
    EXPECT_EQ(boxes.shown[0].text, "Files with extension 'txt' are not supported for this function.");
    EXPECT_EQ(Document().Title(), "NcProgram");
    EXPECT_EQ(ncEngine.engineMode, mode);
  }
}

TEST_F(VerificationDocumentTest, RunOnTheCommandLineRunsTheProgramToItsEndOnce) {
  WriteProgram("part.apt");
  ASSERT_TRUE(Start({"part.apt", "-RUN", "-NOBARS"}));
  ASSERT_TRUE(ProcessEventsUntil([] { return ncEngine.runFinished != 0; }));
  const std::string log = Log();
  EXPECT_NE(log.find("Error: Rapid material cut from CLID 10 to 12"), std::string::npos) << log;
  EXPECT_NE(log.find("End of simulation file "), std::string::npos) << log;

  // A later open does not start another run.
  ncEngine.runFinished = 0;
  boxes.answers = {kIdYes};
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("next.apt")), nullptr);
  EXPECT_FALSE(ProcessEventsUntil([] { return ncEngine.engineMode != kNcModeSetup; }, 300));
}

TEST_F(VerificationDocumentTest, RunIsNotStartedWhenTheOpenFails) {
  ASSERT_TRUE(Start({"missing.apt", "-RUN", "-NOBARS"}));
  EXPECT_FALSE(ProcessEventsUntil([] { return ncEngine.engineMode != kNcModeSetup; }, 300));
}

TEST_F(VerificationDocumentTest, OpenedFilesJoinTheRecentFileListAndOpenFromIt) {
  const std::string one = WriteProgram("one.apt");
  const std::string two = WriteProgram("two.apt");
  ASSERT_TRUE(Start({"-NOBARS"}));
  for (const std::string& path : {one, two, one, two}) ASSERT_NE(application->OpenDocumentFile(path), nullptr);
  EXPECT_EQ(application->RecentFiles().Paths(), (std::vector<std::string>{two, one}));
  EXPECT_EQ(Frame().MenuItemText(kCmdRecentFile1), "&1 two.apt");
  EXPECT_EQ(Frame().MenuItemText(kCmdRecentFile1 + 2), "Recent File");
  EXPECT_FALSE(Frame().UpdateCommand(kCmdRecentFile1 + 2).Enabled());
  EXPECT_NE(Profile().find("File2=" + one), std::string::npos);

  Frame().ExecuteCommand(kCmdRecentFile1 + 1);
  EXPECT_EQ(Document().PathName(), one);
  EXPECT_EQ(Frame().MenuItemText(kCmdRecentFile1), "&1 one.apt");

  // A file gone since leaves the list when it fails to open.
  std::remove(two.c_str());
  Frame().ExecuteCommand(kCmdRecentFile1 + 1);
  EXPECT_EQ(application->RecentFiles().Paths(), std::vector<std::string>{one});
}

TEST_F(VerificationDocumentTest, OnlyTheLastVerificationViewsFrameRefusesToClose) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Document().FindControlPanelView(), nullptr);
  VerifyView()->Frame()->Close();
  EXPECT_EQ(Document().CountVerifyViews(), 1);

  PlatformDocTemplate* views = application->Template(kVerifyTemplate);
  PlatformChildFrame* second = views->CreateNewFrame(Document());
  ASSERT_NE(second, nullptr);
  views->InitialUpdateFrame(*second, true);
  EXPECT_EQ(Document().CountVerifyViews(), 2);
  EXPECT_FALSE(dynamic_cast<KolbraneView*>(second->ActiveView())->IsPrimary());
  VerifyView()->Frame()->Close();
  EXPECT_EQ(Document().CountVerifyViews(), 1);

  Document().FindControlPanelView()->Frame()->Close();
  EXPECT_FALSE(Document().HasControlPanelView());
}

TEST_F(VerificationDocumentTest, OutsideSetupTheFrameKeepsWithinTheContextsTrackSizes) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  PlatformChildFrame& frame = *VerifyView()->Frame();
  ViewGraphicsContext& context = *VerifyView()->Context();
  context.minTrackWidth = 300;
  context.minTrackHeight = 200;
  context.maxTrackWidth = 500;
  context.maxTrackHeight = 400;

  frame.SetWindowRect(0, 0, 150, 100);
  EXPECT_EQ(frame.WindowWidth(), 150);

  ncEngine.engineMode = kNcModeSimulation;
  frame.SetWindowRect(0, 0, 150, 100);
  EXPECT_EQ(frame.WindowWidth(), 300);
  EXPECT_EQ(frame.WindowHeight(), 200);
  frame.SetWindowRect(0, 0, 900, 900);
  EXPECT_EQ(frame.WindowWidth(), 500);
  EXPECT_EQ(frame.WindowHeight(), 400);
  EXPECT_EQ(context.frameWidth, 500);
  EXPECT_EQ(context.frameHeight, 400);
  ncEngine.engineMode = kNcModeSetup;
}

}  // namespace
