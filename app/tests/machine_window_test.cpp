/*
 * Runs the shell in a test directory with a copied mill, sends commands and mouse events to the
 * machine view, and judges the results by camera parameters, drawn pixels, message boxes and
 * written files. OpenMill writes the settings file, starts the program and loads the machine; View
 * then digs the view out of the document, and Drawn, BlackPixels and PageContents reduce pictures
 * and PDFs to comparable values. The program has to be started before Frame() is used. Tests share
 * global state such as CurrentSetup, ncEngine and the graphics settings, part of which TearDown
 * puts back.
 */
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "app/machine_document.h"
#include "app/machine_view.h"
#include "app/main_frame_menu.h"
#include "app/tests/support/shell_fixture.h"
#include "app/verification_view.h"
#include "graphics/dib_file.h"
#include "machine/machine.h"
#include "machine/machine_setup.h"
#include "machine/movie_player.h"
#include "machine/program_runner.h"
#include "app/view_printing.h"
#include "platform/dialog_script.h"
#include "platform/print_job.h"
#include "modeller/display_bit_depth.h"
#include "modeller/frame_image.h"
#include "modeller/graphics_settings.h"

namespace {

// The command of a standard view.
int ViewCommand(Camera::StandardView view) { return kCmdStandardFront + static_cast<int>(view); }

class MachineWindowTest : public ShellTest {
 protected:
  // The engine mode goes back to setup before the base class shuts down, because a machine
  // document refuses to close its window in simulation mode. Colours and bit depth are global too,
  // so a test that ran in 24 bits would otherwise pass its depth on to the next one.
  void TearDown() override {
    ncEngine.engineMode = kNcModeSetup;
    ShellTest::TearDown();
    SetDefaultGraphicsColors();
    SetDisplayBitDepth(GraphicsMode);
  }
  // The bundled mill copied into the test's directory; its model file.
  std::string CopyMill() {
    // A recursive copy onto existing files is an error without an overwrite option, so a second
    // call in the same test only returns the path. The test that opens the mill in two depths
    // relies on this, and so does one that loads the mill twice.
    if (!std::filesystem::exists(directory.File("mill")))
      std::filesystem::copy(KOLBRANE_EXAMPLES_DIR "/mill", directory.File("mill"),
                            std::filesystem::copy_options::recursive);
    return directory.File("mill/mill.mdl");
  }
  // Starts the program in a colour depth and opens the mill.
  NcMachineDoc* OpenMill(int bitDepth = 8) {
    // The depth must be on disk before Start, since the program gets it from this settings file
    // and not from an argument.
    directory.Write("kolbrane.ini", ToBytes("[MachineSimulationGraphicsResources]\nMachineColorMode=" +
                                            std::to_string(bitDepth) + "\n"));
    // A failed start gives null just like a failed load, so callers need only one check.
    if (!Start({"-NOBARS"})) return nullptr;
    return Frame().LoadMachineFile(CopyMill());
  }
  // Accepts null and also returns null for a document without views or with a first view of
  // another type. That allows View(OpenMill()) with a single assertion on the result.
  NcMachineView* View(NcMachineDoc* document) {
    return document == nullptr || document->Views().empty() ? nullptr
                                                             : dynamic_cast<NcMachineView*>(document->Views().front());
  }
  // Pixels of the shown image that differ from the clear colour, and the
  // distinct colours among them.
  static std::pair<int, std::size_t> Drawn(const NcMachineView& view) {
    // Palette pictures become plain RGB here, so one comparison serves both 8 and 24 bits.
    const QImage image = view.Shown().convertToFormat(QImage::Format_RGB32);
    // 8-bit pictures clear to the palette's white.
    const QRgb clear = qRgb(233, 233, 233);
    int drawn = 0;
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        // The alpha byte is forced to 0xFF because qRgb builds opaque values; with any other
        // alpha, a clear pixel would count as drawn.
        const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
        // Both backgrounds are skipped whatever the depth, so a face that is exactly one of these
        // two colours is not counted.
        if (pixel == clear || pixel == qRgb(255, 255, 255)) continue;
        ++drawn;
        colours.insert(pixel);
      }
    return {drawn, colours.size()};
  }
  // Masks out alpha, so opaque black, 0xFF000000, counts as zero. Black lines count as well as
  // unlit faces, which is why callers compare against a share of the drawn pixels instead of zero.
  static int BlackPixels(const NcMachineView& view) {
    const QImage image = view.Shown().convertToFormat(QImage::Format_RGB32);
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) black += (image.pixel(x, y) & 0xFFFFFFu) == 0;
    return black;
  }
  // The drawing operators of a PDF's pages: its zlib streams inflated, one
  // after the other.
  static std::string PageContents(const std::string& pdf) {
    std::string contents;
    // A stream's data starts right after the end of its dictionary, so the marker includes the
    // closing brackets and both line breaks.
    const std::string begin = ">>\nstream\n", end = "endstream";
    for (std::size_t at = pdf.find(begin); at != std::string::npos; at = pdf.find(begin, at)) {
      at += begin.size();
      const std::size_t stop = pdf.find(end, at);
      if (stop == std::string::npos) break;
      // 0x78 is the usual first byte of zlib data; streams that start otherwise, such as
      // uncompressed ones, are passed over.
      if (pdf[at] == '\x78') {
        // An upper bound of the inflated size ahead, as the inflater wants it.
        QByteArray packed("\x00\x10\x00\x00", 4);
        // qUncompress expects a big-endian length in front of the data: these four bytes say
        // 0x00100000, or 1,048,576. Data it can't inflate yields an empty array and adds nothing
        // to the result.
        packed.append(pdf.data() + at, static_cast<qsizetype>(stop - at));
        contents += qUncompress(packed).toStdString();
      }
      // The search goes on behind the end marker, so bytes inside a stream are not taken for the
      // start of another.
      at = stop + end.size();
    }
    return contents;
  }
  static CameraParameters Parameters(const NcMachineView& view) { return view.GetCamera().GetParameters(); }
  // Equal means the same direction of view and the same uMin and vMax, within tolerances that
  // absorb float rounding.
  static void ExpectSameCamera(const CameraParameters& a, const CameraParameters& b) {
    EXPECT_NEAR(a.VPN.x, b.VPN.x, 1e-5f);
    EXPECT_NEAR(a.VPN.y, b.VPN.y, 1e-5f);
    EXPECT_NEAR(a.VPN.z, b.VPN.z, 1e-5f);
    EXPECT_NEAR(a.uMin, b.uMin, 1e-4f);
    EXPECT_NEAR(a.vMax, b.vMax, 1e-4f);
  }
};

TEST_F(MachineWindowTest, OpeningTheMillMakesANewSetupThatKeepsTheOptionsAndShowsTheMachine) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  // Set before loading so that the new setup shows both effects: the options must carry over,
  // while the old machine name must be gone.
  CurrentSetup->options.pairFlags[3] = 1;
  CurrentSetup->options.motionMode = 1;
  CurrentSetup->machineName = "old";
  NcMachineDoc* document = Frame().LoadMachineFile(CopyMill());
  ASSERT_NE(document, nullptr);
  // The streamed text is evaluated only when the assertion fails, that is when a box exists, so
  // index 0 is valid.
  ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
  EXPECT_EQ(Frame().MachineDocument(), document);
  ASSERT_TRUE(document->HasMachine());
  ASSERT_NE(document->GetMachine(), nullptr);
  EXPECT_EQ(document->GetMachine()->axes.GetCount(), 3);
  EXPECT_EQ(CurrentSetup->machineName.Length(), 0);
  EXPECT_EQ(CurrentSetup->machine, document->GetMachine());
  EXPECT_EQ(CurrentSetup->options.pairFlags[3], 1);
  EXPECT_EQ(CurrentSetup->options.motionMode, 1);
  EXPECT_TRUE(CurrentSetup->machineDirectory == directory.File("mill").c_str());
  EXPECT_FALSE(document->RefitRequested());
  EXPECT_GT(document->Models().models.GetCount(), 5);
  EXPECT_EQ(document->CountMachineViews(), 1);
  NcMachineView* view = View(document);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Frame()->Title(), "Machine View");
  // The machine names the document, not its file.
  EXPECT_EQ(document->Title(), "Machine: VMC3");
  EXPECT_GT(Drawn(*view).first, 100);

  // A second machine re-uses the document and its window.
  EXPECT_EQ(Frame().LoadMachineFile(directory.File("mill/mill.mdl")), document);
  EXPECT_EQ(document->CountMachineViews(), 1);
  EXPECT_EQ(document->Title(), "Machine: VMC3");
  EXPECT_EQ(view->Frame()->Title(), "Machine View");
  EXPECT_EQ(CurrentSetup->options.pairFlags[3], 1);
}

TEST_F(MachineWindowTest, EveryDisplayModeDrawsTheMachineInBothColourDepths) {
  for (const int depth : {8, 24}) {
    SCOPED_TRACE(depth);
    NcMachineDoc* document = OpenMill(depth);
    ASSERT_NE(document, nullptr);
    NcMachineView* view = View(document);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->DisplayedImage()->GetBitmap().GetDescription().bitCount, depth);
    // The view starts as a wireframe, and its pixel count is the yardstick for the shaded modes:
    // with 500 wire pixels, a shaded picture needs more than 1500.
    const std::pair<int, std::size_t> wire = Drawn(*view);
    EXPECT_GT(wire.first, 100);
    for (const int command : {kCmdMachineFlatShaded, kCmdMachineSmoothShaded}) {
      ASSERT_TRUE(view->Commands().Execute(command));
      const std::pair<int, std::size_t> shaded = Drawn(*view);
      // Filled faces cover far more than their edges, in several shades.
      EXPECT_GT(shaded.first, 3 * wire.first);
      EXPECT_GE(shaded.second, 4u);
      // Faces turned to the light show their colours, not black.
      EXPECT_LT(BlackPixels(*view), shaded.first / 4);
    }
    EXPECT_EQ(view->GetDisplayMode(), NcMachineView::kSmoothShaded);
    // Counted in smooth shading, the mode the loop ended in, so the axes are the only difference
    // between the two counts.
    const int withoutAxes = Drawn(*view).first;
    view->Commands().Execute(kCmdShowAxes);
    EXPECT_TRUE(view->ShowsAxes());
    EXPECT_NE(Drawn(*view).first, withoutAxes);
    // Ends this program before the next round writes another depth and starts again. The recorded
    // boxes belong to the fixture and can still be read afterwards.
    application.reset();
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
  }
}

TEST_F(MachineWindowTest, StandardViewsTurnTheCameraAndResetUndoesTheLastStep) {
  NcMachineView* view = View(OpenMill());
  ASSERT_NE(view, nullptr);
  const CameraParameters front = Parameters(*view);
  const QImage frontImage = view->Shown();
  view->Commands().Execute(ViewCommand(Camera::kTop));
  EXPECT_EQ(view->LastStandardView(), Camera::kTop);
  // The view normals have unit length, so a dot product below 0.99 means a turn of more than about
  // 8 degrees.
  EXPECT_LT(Parameters(*view).VPN.Dot(front.VPN), 0.99f);
  EXPECT_NE(view->Shown(), frontImage);
  // The standard view chosen last carries the check mark, and choosing another one moves it.
  EXPECT_EQ(view->Commands().Update(ViewCommand(Camera::kTop)).Check(), 1);
  EXPECT_EQ(view->Commands().Update(kCmdStandardFront).Check(), 0);

  view->Commands().Execute(kCmdResetView);
  ExpectSameCamera(Parameters(*view), front);
  EXPECT_EQ(view->Shown(), frontImage);

  // The mill is symmetric about its YZ plane: its wireframe looks the
  // same from behind.
  view->Commands().Execute(ViewCommand(Camera::kBack));
  EXPECT_EQ(view->Shown(), frontImage);

  view->Commands().Execute(kCmdStandardFront);
  // A wider camera window shows the machine smaller. From a width of 100, zooming down must exceed
  // 110, and zooming up must then return to between 95 and 105.
  const float width = Parameters(*view).uMax - Parameters(*view).uMin;
  view->Commands().Execute(kCmdZoomDown);
  EXPECT_GT(Parameters(*view).uMax - Parameters(*view).uMin, width * 1.1f);
  view->Commands().Execute(kCmdZoomUp);
  EXPECT_NEAR(Parameters(*view).uMax - Parameters(*view).uMin, width, width * 0.05f);
}

TEST_F(MachineWindowTest, DragsPanZoomToARectangleAndOrbit) {
  NcMachineView* view = View(OpenMill());
  ASSERT_NE(view, nullptr);
  const CameraParameters start = Parameters(*view);
  const int w = view->ClientWidth(), h = view->ClientHeight();

  // A click without movement pans by nothing.
  view->OnMouse(ViewMouseEvent::kLButtonDown, 50, 60);
  view->OnMouse(ViewMouseEvent::kLButtonUp, 50, 60);
  ExpectSameCamera(Parameters(*view), start);
  EXPECT_FALSE(view->HasCapture());

  // A pan moves the window, not its size or the direction of view.
  view->OnMouse(ViewMouseEvent::kLButtonDown, 10, 10);
  view->OnMouse(ViewMouseEvent::kMouseMove, w / 2, 10);
  view->OnMouse(ViewMouseEvent::kLButtonUp, w / 2, 10);
  EXPECT_NEAR(Parameters(*view).uMax - Parameters(*view).uMin, start.uMax - start.uMin, 1e-3f);
  // The dot product of the shift with itself is its squared length, so the reference point must
  // have moved by more than one unit.
  const Vector3 moved = Parameters(*view).VRP.Subtract(start.VRP);
  EXPECT_GT(moved.Dot(moved), 1.0);
  EXPECT_NEAR(Parameters(*view).VPN.Dot(start.VPN), 1.0f, 1e-5f);
  // Undoes the pan, so that the start camera is again the reference for the zoom checks.
  view->Commands().Execute(kCmdResetView);

  // In zoom mode a click changes nothing; a rectangle narrows the window.
  view->Commands().Execute(kCmdZoomMode);
  ASSERT_TRUE(view->ZoomMode());
  view->OnMouse(ViewMouseEvent::kLButtonDown, 30, 30);
  view->OnMouse(ViewMouseEvent::kLButtonUp, 30, 30);
  ExpectSameCamera(Parameters(*view), start);
  // Dragged from lower right to upper left, across half the width and height. The window should
  // shrink to about 0.5 of its width; the limit of 0.6 leaves some room.
  view->OnMouse(ViewMouseEvent::kLButtonDown, 3 * w / 4, 3 * h / 4);
  view->OnMouse(ViewMouseEvent::kMouseMove, w / 4, h / 4);
  view->OnMouse(ViewMouseEvent::kLButtonUp, w / 4, h / 4);
  EXPECT_LT(Parameters(*view).uMax - Parameters(*view).uMin, 0.6f * (start.uMax - start.uMin));

  // The right button turns the view.
  view->OnMouse(ViewMouseEvent::kRButtonDown, 0, 0);
  // No move event is sent: the turn must follow from the distance between press and release. A dot
  // product below 0.1 means more than about 84 degrees.
  view->OnMouse(ViewMouseEvent::kRButtonUp, 0, h);
  EXPECT_LT(Parameters(*view).VPN.Dot(start.VPN), 0.1f);
  EXPECT_FALSE(view->HasCapture());
}

TEST(ZoomWindowCornersTest, EitherDragDirectionGivesTheSameWindow) {
  const struct {
    int x0, y0, x1, y1;
  } drags[] = {{10, 20, 110, 70}, {110, 70, 10, 20}, {10, 70, 110, 20}, {110, 20, 10, 70}};
  for (const auto& drag : drags) {
    Vector3 low, high;
    // Pixel rows count downwards but window coordinates upwards, so y is subtracted from the
    // height of 200: row 70 gives 130 and row 20 gives 180. The x values 10 and 110 stay, and all
    // four drags span the same rectangle.
    ZoomWindowCorners(drag.x0, drag.y0, drag.x1, drag.y1, 200, low, high);
    EXPECT_EQ(low.x, 10.0f);
    EXPECT_EQ(low.y, 130.0f);
    EXPECT_EQ(high.x, 110.0f);
    EXPECT_EQ(high.y, 180.0f);
  }
}

TEST_F(MachineWindowTest, WindowsWiderThanTheImagesMayBeKeepTheImageSize) {
  NcMachineView* view = View(OpenMill());
  ASSERT_NE(view, nullptr);
  const int width = view->DisplayedImage()->GetWidth();
  // One oversized side is enough to keep the old image: first the width is too large, then the
  // height.
  view->OnSize(1301, 200);
  EXPECT_EQ(view->DisplayedImage()->GetWidth(), width);
  view->OnSize(300, 1301);
  EXPECT_EQ(view->DisplayedImage()->GetWidth(), width);
  // An odd width shows that row padding stays out of the picture: 8-bit rows padded to four bytes
  // would take 324 bytes for 321 pixels.
  view->OnSize(321, 123);
  EXPECT_EQ(view->DisplayedImage()->GetWidth(), 321);
  EXPECT_EQ(view->DisplayedImage()->GetHeight(), 123);
  EXPECT_EQ(view->Shown().size(), QSize(321, 123));
}

TEST_F(MachineWindowTest, ThePictureIsWrittenToABitmapOnlyUnderItsExtension) {
  NcMachineView* view = View(OpenMill(24));
  ASSERT_NE(view, nullptr);
  AnswerFileDialogs(directory.File("machine.png"));
  view->Commands().Execute(kCmdWriteImageFile);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Please use 'bmp' extension in creating image  file.\nImage creation cancelled.");
  EXPECT_FALSE(std::filesystem::exists(directory.File("machine.png")));

  // The upper-case extension must be accepted, so the comparison ignores case.
  AnswerFileDialogs(directory.File("machine.BMP"));
  view->Commands().Execute(kCmdWriteImageFile);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, "Saved image to file: " + directory.File("machine.BMP") + ".");
  const NcDibHandle written = LoadDIB(directory.File("machine.BMP"));
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(DIBWidth(*written), view->ClientWidth());
  EXPECT_EQ(DIBHeight(*written), view->ClientHeight());
}

// A movie path longer than 255 characters is recorded under its whole name.
TEST_F(MachineWindowTest, AMovieIsRecordedUnderItsWholeLongName) {
  NcMachineDoc* document = OpenMill(24);
  ASSERT_NE(document, nullptr);
  // Directory and file name stay below the usual limit of 255 for a single name; only the whole
  // path exceeds it.
  std::filesystem::create_directory(directory.File(std::string(200, 'd')));
  const std::string path = directory.File(std::string(200, 'd') + "/" + std::string(100, 'm') + ".mov");
  ASSERT_GT(path.size(), 255u);
  ASSERT_EQ(document->RecordMovie(path, 1, 20, 10), 1);
  document->AddMovieFrame(FrameImage(20, 10, nullptr));
  // A zero flag ends the recording, which has to happen before the file size is read.
  document->RecordMovie("", 0, 0, 0);
  // One frame: its header and 10 rows of 20 true-colour pixels.
  EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t{kMovieHeaderSize} + 10 * 20 * 3);
}

// While another window is active, the machine's display modes are grey
// and say which window takes them.
TEST_F(MachineWindowTest, TheActiveMachineWindowTakesTheMenuCommandsAndPrintsItsPicture) {
  NcMachineView* view = View(OpenMill());
  ASSERT_NE(view, nullptr);
  Frame().ActivateVerifyView();
  // Command states are refreshed by this call, so it follows each change of the active window
  // before a state is read.
  Frame().UpdateCommandUi();
  const CommandState grey = Frame().GetCommandState(kCmdMachineFlatShaded);
  EXPECT_FALSE(grey.enabled);
  EXPECT_EQ(grey.prompt, "Show the machine flat shaded. Works on the machine view: click it first");
  view->Frame()->Activate();
  Frame().UpdateCommandUi();
  EXPECT_EQ(Frame().GetCommandState(kCmdMachineFlatShaded).prompt, "Show the machine flat shaded");
  ASSERT_TRUE(Frame().ExecuteCommand(kCmdMachineFlatShaded));
  EXPECT_EQ(view->GetDisplayMode(), NcMachineView::kFlatShaded);

  const std::string pdf = directory.File("machine.pdf");
  SetPrintDialogHandler([pdf](PrintJobRequest& request) {
    request.pdfPath = pdf;
    return true;
  });
  // Cancelling the application's print dialog prints nothing.
  SetDialogHandler([](DialogDriver& d) { d.PressEscape(); });
  // A cancelled print still counts as a handled command, hence true although no PDF appears.
  ASSERT_TRUE(Frame().ExecuteCommand(kCmdFilePrint));
  EXPECT_FALSE(std::filesystem::exists(pdf));

  SetDialogHandler([](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Print");
    // The values typed into 429 and 430 come back below as xFactor 2 and yFactor 3.
    d.Click(428);
    d.Type(429, "2");
    d.Type(430, "3");
    d.PressEnter();
  });
  // The result is kept until both handlers are removed, because a failing assertion leaves the
  // test at once and would leave them installed.
  const bool printed = Frame().ExecuteCommand(kCmdFilePrint);
  SetDialogHandler({});
  SetPrintDialogHandler({});
  ASSERT_TRUE(printed);
  const std::string printedPdf = directory.Read("machine.pdf");
  // In the page contents, an image is placed by a matrix whose first and fourth numbers are the
  // horizontal and vertical scale, so "2 0 0 3 0" means factors 2 and 3 without rotation.
  EXPECT_EQ(printedPdf.substr(0, 5), "%PDF-");
  // The picture's pixels are drawn twice as wide and three times as high.
  EXPECT_NE(PageContents(printedPdf).find("\n2 0 0 3 0 "), std::string::npos);
  EXPECT_TRUE(boxes.shown.empty());
  // The view keeps the choice for the next print and the preview.
  const PrintScaling kept = view->GetPrintScaling();
  EXPECT_EQ(kept.mode, kPrintScaled);
  EXPECT_EQ(kept.xFactor, 2);
  EXPECT_EQ(kept.yFactor, 3);
}

TEST_F(MachineWindowTest, RecordingWritesEveryRenderedFrameToTheMovie) {
  NcMachineView* view = View(OpenMill());
  ASSERT_NE(view, nullptr);
  AnswerFileDialogs(directory.File("run.avi"));
  view->Commands().Execute(kCmdWritePlayback);
  EXPECT_FALSE(view->IsRecording());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "Please use 'mov' extension in creating a playback file.\nPlayback file creation cancelled.");

  AnswerFileDialogs(directory.File("run.MOV"));
  view->Commands().Execute(kCmdWritePlayback);
  ASSERT_TRUE(view->IsRecording());
  EXPECT_EQ(view->Commands().Update(kCmdWritePlayback).Check(), 1);
  // Starting the recording adds no frame by itself: this render writes the first, the change to
  // the isometric view the second, and the same command then switches recording off.
  view->Render();
  view->Commands().Execute(ViewCommand(Camera::kIsometric1));
  view->Commands().Execute(kCmdWritePlayback);
  EXPECT_FALSE(view->IsRecording());

  MoviePlayer player;
  ASSERT_EQ(player.Open(directory.File("run.MOV"), kMoviePlayback), 1);
  EXPECT_EQ(player.Width(), view->ClientWidth());
  EXPECT_EQ(player.Height(), view->ClientHeight());
  // Starts at one because StartPlayback already consumes the first frame; ReadFrame then succeeds
  // once more, giving two.
  int frames = 1;
  ASSERT_EQ(player.StartPlayback(nullptr), 1);
  while (player.ReadFrame() == 1) ++frames;
  EXPECT_EQ(frames, 2);
}

TEST_F(MachineWindowTest, AMachineWithoutItsDataFileIsRefusedAndLeavesNoDocument) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  const std::string model = CopyMill();
  std::filesystem::remove(directory.File("mill/machine.dat"));
  EXPECT_EQ(Frame().LoadMachineFile(model), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Error: Machine parameter file(s) not found. Unable to open the machine.");
  EXPECT_EQ(Frame().MachineDocument(), nullptr);

  // The data file is still missing here, yet the message names the model file, so a missing model
  // is reported first.
  EXPECT_EQ(Frame().LoadMachineFile(directory.File("mill/none.mdl")), nullptr);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text,
            "Error: Unable to create machine assembly from model file : " + directory.File("mill/none.mdl"));
}

TEST_F(MachineWindowTest, TheMachineWindowClosesOnlyInSetupModeAndFreesTheMachine) {
  NcMachineDoc* document = OpenMill();
  ASSERT_NE(document, nullptr);
  // Set to a mode that includes the machine, so that the fall back to kRunnerClOnly after closing
  // is visible.
  ProgramRunner()->SetMode(kRunnerMachineAndCl);
  // Fetched while the document is alive. After Close the document pointer must not be used, so the
  // last checks go through the main frame and the globals.
  PlatformChildFrame* frame = View(document)->Frame();
  ncEngine.engineMode = kNcModeSimulation;
  // CanCloseFrame only answers the question and closes nothing, so the same frame can be asked
  // again in setup mode.
  EXPECT_FALSE(document->CanCloseFrame(*frame));
  ncEngine.engineMode = kNcModeSetup;
  EXPECT_TRUE(document->CanCloseFrame(*frame));

  frame->Close();
  EXPECT_EQ(Frame().MachineDocument(), nullptr);
  EXPECT_EQ(CurrentSetup->machine, nullptr);
  EXPECT_EQ(ProgramRunner()->Mode(), kRunnerClOnly);
}

}  // namespace
