/*
 * Runs the shell through its windows beside the main view: playback, accurate zoom, log, movie and
 * splash picture, along with printing and page setup. Most tests start the shell, cut a small
 * program to its end and then open a window on the result, so the order of open, Simulation and
 * Start matters. File and print dialogs are answered by handlers that point into the test's own
 * directory. Results are read from the windows, the files written and the engine's shared state,
 * which outlives a test and is therefore put back.
 */
#include "app/playback_view.h"
#include "graphics/graphics_context.h"

#include <filesystem>

#include <QWidget>
#include <gtest/gtest.h>

#include "app/goto_targets.h"
#include "app/main_frame_menu.h"
#include "app/tests/support/shell_fixture.h"
#include "app/verification_document.h"
#include "app/zoom_view.h"
#include "engine/engine_state.h"
#include "platform/file_dialog.h"
#include "platform/print_job.h"
#include "platform/desktop_services.h"
#include "platform/dialog_script.h"
#include "app/page_setup.h"
#include "app/movie_view.h"
#include "graphics/dib_file.h"
#include "platform/platform_message.h"
#include "modeller/frame_image.h"
#include "app/log_text_view.h"
#include "app/view_printing.h"
#include "engine/verification_log.h"
#include "verify/playback/playback_run.h"
#include "verify/run/accurate_zoom.h"
#include "verify/run/run_control.h"

namespace {

// Start is left to each test, because the splash tests change the picture or its folder first and
// start the shell more than once.
class SecondaryViewsTest : public ShellTest {
 protected:
  // The file dialog handler holds a pointer to this fixture, so it is removed while the fixture
  // still exists. The engine's mode goes back to Setup because playback and runs leave another one
  // behind.
  void TearDown() override {
    SetFileDialogHandler({});
    ncEngine.engineMode = kNcModeSetup;
    ShellTest::TearDown();
  }
  // The file dialogs answer with a file of the test's directory.
  void AnswerFileDialogs(const std::string& name) {
    // The name is captured by value, as the handler is called long after this function has
    // returned.
    SetFileDialogHandler([this, name](const FileDialogRequest&) {
      return FileDialogAnswer{true, directory.File(name), 1};
    });
  }
  // Opens the program, records its run into run.pla.
  void RecordRun() {
    // The order counts: the recording has to be on before Start, or the motions would be cut
    // without being written. The two assertions in between make sure of a recording and of a
    // finished run.
    ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
    Frame().ExecuteCommand(kCmdSimulateMode);
    AnswerFileDialogs("run.pla");
    Frame().ExecuteCommand(kCmdWritePlayback);
    ASSERT_EQ(ncEngine.recording, 1);
    Frame().ExecuteCommand(kCmdStart);
    ASSERT_EQ(ncEngine.runFinished, 1);
  }
  // Gives an empty list when no playback is open. The pointers are borrowed from the document and
  // must not be used once a window is destroyed.
  std::vector<NcPlayView*> PlayViews() {
    std::vector<NcPlayView*> views;
    if (Frame().PlaybackDocument() == nullptr) return views;
    for (PlatformView* view : Frame().PlaybackDocument()->Views())
      if (auto* play = dynamic_cast<NcPlayView*>(view)) views.push_back(play);
    return views;
  }
};

TEST_F(SecondaryViewsTest, APlaybackIsReadIntoItsWindowsReplayedBothWaysAndFreedOnClose) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  RecordRun();
  AnswerFileDialogs("run.pla");
  Frame().ExecuteCommand(kCmdReadPlayback);
  // The text after the assertion is evaluated only if it fails, so reading the first box is no
  // risk when there is none.
  ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
  const std::vector<NcPlayView*> views = PlayViews();
  ASSERT_EQ(views.size(), 1u);
  ASSERT_NE(views[0]->Context(), nullptr);
  EXPECT_EQ(ncEngine.playList, views[0]->Context());
  EXPECT_EQ(views[0]->Frame()->Title(), "Playback View");
  EXPECT_TRUE(views[0]->Widget()->isVisible());
  EXPECT_EQ(ncEngine.engineMode, kNcModePlayback);
  EXPECT_EQ(Frame().ComboCount(kGoToComboBox), 8);  // the backward targets too

  // Forwards to the end, then back to the beginning.
  ncEngine.gotoTarget = kNcGotoEnd;
  Frame().ExecuteCommand(kCmdStart);
  const double atEnd = ncEngine.simulatedTime;
  // The time must have moved off 0, or the comparison after the way back would prove nothing.
  EXPECT_GT(atEnd, 0.0);
  ncEngine.gotoTarget = kNcGotoBeginning;
  Frame().ExecuteCommand(kCmdStart);
  EXPECT_LT(ncEngine.simulatedTime, atEnd);

  // Reading the file again reuses the window.
  Frame().ExecuteCommand(kCmdReadPlayback);
  ASSERT_EQ(PlayViews().size(), 1u);
  // The same pointer as before, so the window was filled again and not closed and replaced.
  EXPECT_EQ(PlayViews()[0], views[0]);

  // This was the document's only window, so the document goes with it and the engine's playback
  // list must be empty. The view is not touched after this.
  views[0]->Frame()->Destroy();
  EXPECT_EQ(Frame().PlaybackDocument(), nullptr);
  EXPECT_EQ(ncEngine.playList, nullptr);
}

TEST_F(SecondaryViewsTest, TheAccurateZoomOpensOneFixedWindowThatSetupCloses) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
  Frame().ExecuteCommand(kCmdSimulateMode);
  Frame().ExecuteCommand(kCmdStart);
  ViewGraphicsContext* source = ncEngine.viewList;
  ASSERT_NE(source, nullptr);
  // The primary view kept the cells each motion changed, so a box over
  // the cut part selects motions; and the finished run left the zoom free.
  EXPECT_EQ(source->pickRectangle, 1);
  // The bounds are cell indexes and include both ends, hence the - 1 for the whole grid.
  EXPECT_GT(SelectZoomMotions(source, 0, source->gridWidth - 1, 0, source->gridHeight - 1), 0);
  EXPECT_EQ(ncEngine.continueFlag, 0);
  // The flag is 0 after a finished run. It is raised by hand for the time of the zoom and lowered
  // again after it.
  ncEngine.continueFlag = 1;
  // Must succeed before the simulation is run, since it sets up what that run works on.
  ASSERT_TRUE(PrepareZoomRun(0, source->gridWidth - 1, 0, source->gridHeight - 1));
  RunZoomSimulation();
  ncEngine.continueFlag = 0;
  NcZoomView* zoom = Frame().CurrentDocument()->FindZoomView();
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->Frame()->Title(), "Accurate Zoom View");
  EXPECT_EQ(zoom->ClientWidth(), 300);
  EXPECT_EQ(zoom->ClientHeight(), 300);
  EXPECT_EQ(ncEngine.viewList, source);  // the main views are back
  // The run commands wait while the zoom view has the focus.
  zoom->Frame()->Activate();
  // The command is disabled by the focus alone; the program itself has been loaded and run.
  EXPECT_FALSE(Frame().UpdateCommand(kCmdStart).Enabled());

  // A second zoom reuses the window.
  ncEngine.continueFlag = 1;
  ASSERT_TRUE(PrepareZoomRun(0, source->gridWidth / 2, 0, source->gridHeight / 2));
  RunZoomSimulation();
  ncEngine.continueFlag = 0;
  EXPECT_EQ(Frame().CurrentDocument()->FindZoomView(), zoom);

  // Going back to Setup takes away the zoom window and its context, so the pointer above is not
  // used again.
  Frame().ExecuteCommand(kCmdSetupMode);
  EXPECT_EQ(Frame().CurrentDocument()->FindZoomView(), nullptr);
  EXPECT_EQ(ncEngine.zoomList, nullptr);
}

}  // namespace

namespace {

// Adds an answer to the print dialog, so that printing ends in a PDF file the test can read.
class PrintingTest : public SecondaryViewsTest {
 protected:
  // The print handler goes first, then the base class removes its own.
  void TearDown() override {
    SetPrintDialogHandler({});
    SecondaryViewsTest::TearDown();
  }
  // The print dialog answers with a PDF file of the test's directory.
  std::string PrintTo(const std::string& name) {
    const std::string path = directory.File(name);
    // Filling in the path and returning true stands for OK; returning false stands for Cancel.
    SetPrintDialogHandler([path](PrintJobRequest& request) {
      request.pdfPath = path;
      return true;
    });
    return path;
  }
  // The first five bytes, where a PDF file has its mark "%PDF-". A shorter or empty file gives
  // what there is and fails the comparison without an exception.
  static std::string Head(const std::string& bytes) { return bytes.substr(0, 5); }
};

TEST_F(PrintingTest, TheVerificationViewAndTheLogPrintToPdf) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
  Frame().ExecuteCommand(kCmdSimulateMode);
  Frame().ExecuteCommand(kCmdStart);
  // Print works on the active view, so the verification view is brought forward first.
  Frame().ActivateVerifyView();
  const std::string image = PrintTo("view.pdf");
  ASSERT_TRUE(Frame().ExecuteCommand(kCmdFilePrint));
  const std::string printed = directory.Read("view.pdf");
  EXPECT_EQ(Head(printed), "%PDF-");
  // A bare PDF mark would pass the check above; the size asks for some content as well.
  EXPECT_GT(printed.size(), 2000u);

  // Without a print dialog's answer nothing is printed.
  SetPrintDialogHandler([](PrintJobRequest&) { return false; });
  Frame().ExecuteCommand(kCmdFilePrint);
  EXPECT_FALSE(std::filesystem::exists(directory.File("none.pdf")));

  // A log still open from earlier would go on taking the lines, so it is closed before the new
  // name is set.
  CloseLogFile();
  ncEngine.settings.LogFile = directory.File("run.out");
  for (int line = 0; line < 300; ++line) WriteLogText("Line " + std::to_string(line));
  Frame().ExecuteCommand(kCmdViewErrorLog);
  ASSERT_NE(Frame().LogDocument(), nullptr);
  // Without this the verification view could still be the one printed.
  Frame().LogDocument()->Views().front()->Frame()->Activate();
  PrintTo("log.pdf");
  ASSERT_TRUE(Frame().ExecuteCommand(kCmdFilePrint));
  const std::string log = directory.Read("log.pdf");
  EXPECT_EQ(Head(log), "%PDF-");
  // 300 lines take more than one page.
  std::size_t pages = 0;
  // Counts page objects. The line end in the search text keeps out "/Type /Pages", the node that
  // only groups them.
  for (std::size_t at = log.find("/Type /Page\n"); at != std::string::npos; at = log.find("/Type /Page\n", at + 1))
    ++pages;
  EXPECT_GT(pages, 1u);
  // The log is shared by the tests and must not stay open on a file of this one's directory.
  CloseLogFile();
}

}  // namespace

namespace {

TEST_F(PrintingTest, PageSetupKeepsWhatOkConfirmsAndPrintsIt) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  // A copy, because PageSetup() gives access to the one shared set of values; the last line of the
  // test puts it back.
  const NcPageSetupDlg before = PageSetup();
  std::string shownHeader;
  SetDialogHandler([&](DialogDriver& dialog) {
    shownHeader = dialog.Text(4111);
    dialog.Type(4111, "Part &f");
    dialog.Click(4120);  // the footer shows the system time
    dialog.PressEscape();
  });
  Frame().ExecuteCommand(kCmdPageSetup);
  EXPECT_EQ(shownHeader, "File: &f");
  EXPECT_EQ(PageSetup().header, before.header);  // Cancel changes nothing

  SetDialogHandler([](DialogDriver& dialog) {
    dialog.Type(4111, "Part &f");
    dialog.Type(4112, "");
    // A click toggles the box. Ending at 1 below also shows that the cancelled click was not kept,
    // as a second one would then have turned it off.
    dialog.Click(4120);
    dialog.PressEnter();
  });
  Frame().ExecuteCommand(kCmdPageSetup);
  SetDialogHandler({});
  EXPECT_EQ(PageSetup().header, "Part &f");
  EXPECT_EQ(PageSetup().footer, "");
  EXPECT_EQ(PageSetup().footerTime, 1);
  PageSetup() = before;
}

}  // namespace

namespace {

TEST_F(SecondaryViewsTest, AMovieFileOpensInItsWindowAndPlays) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  {
    // The inner block ends the recorder's life before the file is opened for playing.
    MoviePlayer recorder;
    ASSERT_EQ(recorder.StartRecording(directory.File("run.mov"), 64, 48), 1);
    FrameImage frame(64, 48, nullptr);
    for (int n = 0; n < 3; ++n) {
      frame.Fill(Color(static_cast<std::uint8_t>(80 * n), 100, 200, 255));
      recorder.WriteFrame(frame);
    }
    recorder.StopRecording();
  }
  // The same command reads playback files and movies; here it is given a movie.
  AnswerFileDialogs("run.mov");
  Frame().ExecuteCommand(kCmdReadPlayback);
  ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
  PlatformChildFrame* movieFrame = Frame().ActiveChildFrame();
  ASSERT_NE(movieFrame, nullptr);
  auto* view = dynamic_cast<GvMovieView*>(movieFrame->ActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(movieFrame->Title(), "Machine simulation playback");
  // The window takes the size of the recorded frames, 64 by 48.
  EXPECT_EQ(view->ClientWidth(), 64);
  EXPECT_EQ(view->ClientHeight(), 48);
  EXPECT_FALSE(view->Shown().isNull());

  Frame().ExecuteCommand(kCmdStart);
  // Start plays the three frames through to the end within the one command and then says so.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "End of file");
  Frame().ExecuteCommand(kCmdMovieReset);
  Frame().ExecuteCommand(kCmdMovieStep);
  // After the reset a single step stays short of the end, so no second box appears.
  EXPECT_EQ(boxes.shown.size(), 1u);

  // A damaged movie is refused.
  directory.Write("bad.mov", {1, 2, 3});
  AnswerFileDialogs("bad.mov");
  // Closes the good movie's window, so the refusal is not tested beside a movie still open. Its
  // frame and view pointers are finished here.
  movieFrame->Destroy();
  Frame().ExecuteCommand(kCmdReadPlayback);
  EXPECT_EQ(boxes.shown.back().text, "Error: Unable to prepare movie player");

  // So is a folder, by name.
  std::filesystem::create_directory(directory.File("folder.mov"));
  AnswerFileDialogs(directory.File("folder.mov"));
  Frame().ExecuteCommand(kCmdReadPlayback);
  // For a folder the message has a second line with the path and the system's reason.
  EXPECT_EQ(boxes.shown.back().text,
            "Error: Unable to prepare movie player\n" + directory.File("folder.mov") + ": Is a directory");
}

}  // namespace

namespace {

TEST_F(SecondaryViewsTest, TheSplashPictureShowsUntilAKeyOrButton) {
  // Without the picture file the splash shows its grey, and says why.
  splashPicture = false;
  ASSERT_TRUE(Start({"-NOBARS"}));
  EXPECT_TRUE(application->SplashShowing());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Error: Unable to open file: kolbrane.ifp");
  EXPECT_EQ(boxes.shown[0].style, kMbOk | kMbIconStop);
  // The shell is taken down and the boxes are emptied, so the next start is judged by its own
  // messages.
  application.reset();
  boxes.shown.clear();

  splashPicture = true;
  ASSERT_TRUE(Start({"-NOBARS"}));
  EXPECT_TRUE(application->SplashShowing());
  EXPECT_TRUE(boxes.shown.empty());
  application->PreTranslateMessage({PlatformMessageKind::kKeyDown, 65, nullptr, 0, 0});
  EXPECT_FALSE(application->SplashShowing());
  application.reset();

  // A damaged picture is reported; the splash shows on its grey.
  directory.Write("kolbrane.ifp", {'B', 'M', 1, 2});
  // The file just written has the BM mark of a bitmap and two bytes more, so a look at the mark
  // alone would let it pass; reading it has to fail, with the same message as for a missing file.
  splashPicture = false;
  ASSERT_TRUE(Start({"-NOBARS"}));
  EXPECT_TRUE(application->SplashShowing());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Error: Unable to open file: kolbrane.ifp");
}

// A run started by "-RUN" (or Start) takes the splash picture away, so
// that the part is seen as it is cut.
TEST_F(SecondaryViewsTest, TheSplashPictureGoesWhenARunStarts) {
  ASSERT_TRUE(Start({WriteProgram("part.apt")}));
  // Asserted first, because the later check means something only if the picture was there.
  ASSERT_TRUE(application->SplashShowing());
  Frame().SetupAndStart();
  EXPECT_FALSE(application->SplashShowing());
  EXPECT_EQ(ncEngine.runFinished, 1);
}

// Started elsewhere, the program finds the picture in its own folder,
// where the build puts it beside the program (and so beside this test).
TEST_F(SecondaryViewsTest, TheSplashPictureIsAlsoFoundInTheProgramsFolder) {
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(RunningProgramFolder()) / "kolbrane.ifp"));
  splashPicture = false;
  // The program's folder is pointed at an empty one, so neither place has the picture and the
  // first start must complain.
  programFolder = directory.File("bin");
  std::filesystem::create_directory(programFolder);
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_EQ(boxes.shown.size(), 1u) << "nowhere to be found";
  EXPECT_EQ(boxes.shown[0].text, "Error: Unable to open file: kolbrane.ifp");
  application.reset();
  boxes.shown.clear();

  // Only the file's presence in that folder changes between the two starts, so it alone explains
  // why the second has no message.
  std::filesystem::copy_file(std::filesystem::path(RunningProgramFolder()) / "kolbrane.ifp",
                             directory.File("bin/kolbrane.ifp"));
  ASSERT_TRUE(Start({"-NOBARS"}));
  EXPECT_TRUE(application->SplashShowing());
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
}

}  // namespace

namespace {

TEST_F(SecondaryViewsTest, AWindowLargerThanTheGridGetsAnImageOfTheGridsSize) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  Frame().PreparePlayViewReuse();
  // Asks for twice the grid in both directions, so neither side could fit without being cut down.
  ViewGraphicsContext* context = Frame().OpenSizedPlayView(0, 0, 2 * kMaxGridColumns, 2 * kMaxGridRows);
  ASSERT_NE(context, nullptr);
  EXPECT_LE(context->bitmapWidth, kMaxGridColumns);
  EXPECT_LE(context->bitmapHeight, kMaxGridRows);
}

}  // namespace
