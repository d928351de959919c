#include "app/verification_view.h"
#include "graphics/graphics_context.h"

#include <algorithm>

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

#include "app/dialogs/magnifier_dlg.h"
#include "app/document_views.h"
#include "app/main_frame_menu.h"
#include "app/tests/support/shell_fixture.h"
#include "app/verification_document.h"
#include "app/view_engine_calls.h"
#include "engine/engine_state.h"
#include "graphics/color_map.h"
#include "graphics/pixel_image.h"
#include "platform/status_panes.h"
#include "verify/cut/verdict_model.h"
#include "verify/pick/measure_tools.h"
#include "verify/run/run_control.h"
#include "verify/view/magnifier_lens.h"
#include "verify/view/view_images.h"

namespace {

class VerificationViewTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Start({"-NOBARS"}));
    view = nullptr;
    for (PlatformView* shown : Frame().CurrentDocument()->Views())
      if (auto* verify = dynamic_cast<KolbraneView*>(shown)) view = verify;
    ASSERT_NE(view, nullptr);
    view->Frame()->Activate();
  }
  void TearDown() override {
    view_engine::SetComparison(false);
    ncEngine.engineMode = kNcModeSetup;
    ShellTest::TearDown();
  }
  // Opens a program and enters simulation mode.
  void Simulate() {
    ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
    Frame().ExecuteCommand(kCmdSimulateMode);
    ASSERT_NE(ncEngine.engineMode, kNcModeSetup);
  }
  std::string Caption() { return view->Frame()->Title(); }

  KolbraneView* view = nullptr;
};

TEST_F(VerificationViewTest, TheFirstViewIsPrimaryWithAnIsometricViewAndItsContextListed) {
  EXPECT_TRUE(view->IsPrimary());
  EXPECT_EQ(Caption(), "Graphics View: Iso [1]");
  ASSERT_NE(view->Context(), nullptr);
  EXPECT_EQ(ncEngine.viewList, view->Context());
  EXPECT_EQ(view->Context()->viewKind, 1);
}

TEST_F(VerificationViewTest, ToolShowDrawsTheToolAndTakesItAwayAgain) {
  Simulate();
  ViewGraphicsContext* context = view->Context();
  EXPECT_EQ(context->toolDrawn, 1);
  EXPECT_EQ(context->toolShown, 1);  // the engine draws the tool where it is shown
  const std::uint8_t* bits = context->bitmap->Bits();
  const std::vector<std::uint8_t> withTool(bits, bits + context->bitmap->ImageSize());
  Frame().ExecuteCommand(kCmdShowTool);
  EXPECT_EQ(context->toolShown, 0);
  const std::vector<std::uint8_t> without(bits, bits + context->bitmap->ImageSize());
  EXPECT_NE(withTool, without);
  Frame().ExecuteCommand(kCmdShowTool);
  EXPECT_EQ(context->toolShown, 1);
  EXPECT_NE(std::vector<std::uint8_t>(bits, bits + context->bitmap->ImageSize()), without);
}

TEST_F(VerificationViewTest, CommandsFollowTheDisplayMode) {
  struct Rule {
    int command;
    bool setup, simulation, running, playback;
  };
  const Rule rules[] = {
      {kCmdOrientMode, true, false, false, false},    {kCmdSelectMode, true, false, false, false},
      {kCmdZoomMode, true, true, true, false},        {kCmdCenter, true, false, false, false},
      {kCmdFit, true, false, false, false},           {kCmdStandardFront, true, false, false, false},
      {kCmdStandardIso4, true, false, false, false},  {kCmdZoomUp, true, false, false, false},
      {kCmdZoomDown, true, false, false, false},      {kCmdResetView, false, true, true, true},
      {kCmdFlipSolid, false, true, true, false},      {kCmdShadow, false, true, true, false},
      {kCmdTranslucent, false, true, true, false},    {kCmdEnhance, false, true, true, false},
      {kCmdShowToolAxes, true, false, false, false},  {kCmdCompareWithDesign, false, true, false, false},
      {kCmdRemoveChips, false, true, false, false},   {kCmdRemoveFixtures, false, true, false, false},
      {kCmdSection, false, true, false, false},       {kCmdRotateSolid, false, true, true, true},
      {kCmdZoomImage, false, true, true, true},       {kCmdMoveLightSource, false, true, true, false},
      {kCmdWriteImageFile, true, true, true, true},   {kCmdShowAxes, true, true, true, true},
  };
  const auto check = [&](const char* when, bool Rule::*enabled) {
    for (const Rule& rule : rules)
      EXPECT_EQ(Frame().UpdateCommand(rule.command).Enabled(), rule.*enabled) << when << " " << rule.command;
  };
  check("setup", &Rule::setup);
  ncEngine.engineMode = kNcModeSimulation;
  check("simulation", &Rule::simulation);
  ncEngine.running = 1;
  check("running", &Rule::running);
  ncEngine.running = 0;
  ncEngine.engineMode = kNcModePlayback;
  check("playback", &Rule::playback);

  // The comparison display takes the translucent, rotate and light tools.
  ncEngine.engineMode = kNcModeSimulation;
  view_engine::SetComparison(true);
  for (int command : {kCmdTranslucent, kCmdRotateSolid, kCmdMoveLightSource})
    EXPECT_FALSE(Frame().UpdateCommand(command).Enabled()) << command;
}

TEST_F(VerificationViewTest, ModeAndToolCommandsMarkTheirChoice) {
  Frame().ExecuteCommand(kCmdSelectMode);
  EXPECT_EQ(view->MouseModeNow(), KolbraneView::kSelect);
  EXPECT_EQ(Frame().UpdateCommand(kCmdSelectMode).Check(), 1);
  EXPECT_EQ(Frame().UpdateCommand(kCmdOrientMode).Check(), 0);
  Frame().ExecuteCommand(kCmdZoomMode);
  EXPECT_EQ(Frame().UpdateCommand(kCmdZoomMode).Check(), 1);

  // Outside setup Zoom toggles with orient.
  ncEngine.engineMode = kNcModeSimulation;
  Frame().ExecuteCommand(kCmdZoomMode);
  EXPECT_EQ(view->MouseModeNow(), KolbraneView::kOrient);
  Frame().ExecuteCommand(kCmdZoomMode);
  EXPECT_EQ(view->MouseModeNow(), KolbraneView::kZoom);

  Frame().ExecuteCommand(kCmdMoveLightSource);
  EXPECT_EQ(view->Tool(), KolbraneView::kMoveLight);
  EXPECT_EQ(Frame().UpdateCommand(kCmdMoveLightSource).Check(), 1);
  EXPECT_EQ(Frame().UpdateCommand(kCmdRotateSolid).Check(), 0);
}

// What a drag of one button did to the view in setup mode.
struct DragEffect {
  bool panned, zoomed, turned;
};

TEST_F(VerificationViewTest, SetupDragsGoToThePanZoomAndTurnToolsByModeAndButton) {
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
  ViewGraphicsContext& context = *view->Context();
  const auto drag = [&](bool right) {
    const float panX = context.panX, panY = context.panY, scale = context.viewScale;
    float matrix[16];
    std::copy(context.viewMatrix, context.viewMatrix + 16, matrix);
    view->OnMouse(right ? ViewMouseEvent::kRButtonDown : ViewMouseEvent::kLButtonDown, 100, 100);
    view->OnMouse(ViewMouseEvent::kMouseMove, 130, 140);
    view->OnMouse(right ? ViewMouseEvent::kRButtonUp : ViewMouseEvent::kLButtonUp, 130, 140);
    return DragEffect{context.panX != panX || context.panY != panY, context.viewScale != scale,
                      !std::equal(matrix, matrix + 16, context.viewMatrix)};
  };
  const struct {
    int modeCommand;
    bool right;
    DragEffect effect;
  } cases[] = {
      {kCmdOrientMode, false, {true, false, false}},
      {kCmdOrientMode, true, {false, false, true}},
      {kCmdZoomMode, false, {false, true, false}},
  };
  for (const auto& c : cases) {
    Frame().ExecuteCommand(c.modeCommand);
    const DragEffect effect = drag(c.right);
    EXPECT_EQ(effect.panned, c.effect.panned) << c.modeCommand << " " << c.right;
    EXPECT_EQ(effect.zoomed, c.effect.zoomed) << c.modeCommand << " " << c.right;
    EXPECT_EQ(effect.turned, c.effect.turned) << c.modeCommand << " " << c.right;
  }

  // A release without the capture, and every drag in playback, does nothing.
  view->OnMouse(ViewMouseEvent::kLButtonUp, 5, 5);
  ncEngine.engineMode = kNcModePlayback;
  const DragEffect none = drag(false);
  EXPECT_FALSE(none.panned || none.zoomed || none.turned);
}

TEST_F(VerificationViewTest, ZoomKeysContinueOneDragAndSwitchingKeysStartsAnotherFromTheMiddle) {
  const int middle = view->ClientHeight() / 2;
  for (int press = 0; press < 3; ++press) Frame().ExecuteCommand(kCmdZoomUp);
  EXPECT_EQ(view->ZoomKeyDragY(), middle - 15);
  Frame().ExecuteCommand(kCmdZoomDown);
  EXPECT_EQ(view->ZoomKeyDragY(), middle + 5);
}

TEST_F(VerificationViewTest, UpdatingAllViewsReturnsThemToOrientOutsideSetup) {
  Frame().ExecuteCommand(kCmdZoomMode);
  Frame().CurrentDocument()->UpdateAllVerifyViews();
  EXPECT_EQ(view->MouseModeNow(), KolbraneView::kZoom);
  ncEngine.engineMode = kNcModeSimulation;
  Frame().CurrentDocument()->UpdateAllVerifyViews();
  EXPECT_EQ(view->MouseModeNow(), KolbraneView::kOrient);
}

TEST_F(VerificationViewTest, StandardViewsNameTheViewAndAnOrientDragForgetsIt) {
  const std::pair<int, const char*> views[] = {{kCmdStandardFront, "Graphics View: Front"},
                                               {kCmdStandardFront + 4, "Graphics View: Top"},
                                               {kCmdStandardIso4, "Graphics View: Iso[4]"}};
  for (const auto& [command, caption] : views) {
    Frame().ExecuteCommand(command);
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(Frame().UpdateCommand(command).Check(), 1);
  }
  Frame().ExecuteCommand(kCmdStandardFront);
  EXPECT_TRUE(view->Orthographic());
  view->OnMouse(ViewMouseEvent::kRButtonDown, 10, 10);
  EXPECT_EQ(Caption(), "Graphics View");
  view->OnMouse(ViewMouseEvent::kMouseMove, 20, 10);
  view->OnMouse(ViewMouseEvent::kRButtonUp, 20, 10);
  EXPECT_FALSE(view->Orthographic());

  // An index outside the ten views is the first isometric view.
  view->ApplyStandardView(kCmdStandardFront - 1);
  EXPECT_EQ(view->StandardView(), 6);
  EXPECT_EQ(Caption(), "Graphics View: Iso [1]");
}

TEST_F(VerificationViewTest, TranslucentIsRefusedOnAComparisonDisplay) {
  Simulate();
  view_engine::SetComparison(true);
  Frame().ExecuteCommand(kCmdTranslucent);
  EXPECT_EQ(Frame().StatusBar().PaneText(0), "Sorry, Cannot convert a comparison display to translucent");
  EXPECT_EQ(view->Context()->viewFlags & kViewTranslucent, 0u);
  EXPECT_EQ(Frame().UpdateCommand(kCmdTranslucent).Check(), 0);

  view_engine::SetComparison(false);
  view->Context()->viewFlags |= kViewEnhanced;
  Frame().ExecuteCommand(kCmdTranslucent);
  EXPECT_EQ(view->Context()->viewFlags & 0xFF, static_cast<std::uint32_t>(kViewTranslucent));
}

TEST_F(VerificationViewTest, DeleteWithoutASelectionAsksForOne) {
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
  const pslist* solids = ncEngine.solids;
  EXPECT_FALSE(view->OnKeyDown(kVkDelete));
  EXPECT_EQ(Frame().StatusBar().PaneText(0), "Please select either a solid or the toolpath first");
  EXPECT_EQ(ncEngine.solids, solids);
}

TEST_F(VerificationViewTest, ResizingInSimulationKeepsTheImage) {
  view->Frame()->SetWindowRect(0, 0, 400, 300);
  const NcImage* setupImage = view->Context()->bitmap;
  view->Frame()->SetWindowRect(0, 0, 420, 320);
  EXPECT_NE(view->Context()->bitmap, setupImage);

  Simulate();
  const NcImage* image = view->Context()->bitmap;
  view->Frame()->SetWindowRect(0, 0, 380, 280);
  EXPECT_EQ(view->Context()->bitmap, image);
}

TEST_F(VerificationViewTest, TheImageIsPaintedUprightAndAtMostAtTheGridLimit) {
  Frame().Resize(1800, 1500);
  view->Frame()->SetWindowRect(0, 0, 1600, 1400);
  ASSERT_GT(view->ClientWidth(), kMaxGridColumns);
  ASSERT_GT(view->ClientHeight(), kMaxGridRows);
  ViewGraphicsContext& context = *view->Context();
  SetupWindowDC(&context, false);
  NcImage& image = *context.bitmap;
  ASSERT_EQ(image.Width(), kMaxGridColumns);
  ASSERT_EQ(image.Height(), kMaxGridRows);
  ASSERT_EQ(image.BitsPerPixel(), 8);
  // Bottom row one colour, every other row another.
  for (int row = 0; row < image.Height(); ++row) std::fill_n(image.Row(row), image.Width(), row == 0 ? 1 : 2);

  const QImage shown = view->Widget()->grab().toImage();
  const auto colour = [](std::uint32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); };
  const auto entries = CurrentColorMap.Entries();
  EXPECT_EQ(shown.pixel(5, kMaxGridRows - 1), colour(entries[1]));
  EXPECT_EQ(shown.pixel(5, 0), colour(entries[2]));
  EXPECT_EQ(shown.pixel(kMaxGridColumns - 1, 5), colour(entries[2]));
  EXPECT_NE(shown.pixel(kMaxGridColumns + 5, 5), colour(entries[2]));
}

// In simulation the left button picks, Remove chips keeps the picked
// piece (in the verdict model too: the stock is whole, so all of it), and
// the right button tilts the image or moves its light by the
// chosen inspection tool; a zoom box only shows on the screen.
TEST_F(VerificationViewTest, SimulationDragsReachTheInspectionTools) {
  Simulate();
  ViewGraphicsContext& context = *view->Context();
  ncMeasure = NcMeasureTools{};
  int x = -1, y = -1;
  for (int row = context.gridHeight / 2; row < context.gridHeight && x < 0; ++row)
    for (int column = context.gridWidth / 2; column < context.gridWidth && x < 0; ++column)
      if (context.cells[static_cast<std::size_t>(row) * context.gridWidth + column] != nullptr)
        x = column, y = context.gridHeight - 1 - row;
  ASSERT_GE(x, 0);
  const auto drag = [&](bool right, int x0, int y0, int x1, int y1) {
    view->OnMouse(right ? ViewMouseEvent::kRButtonDown : ViewMouseEvent::kLButtonDown, x0, y0);
    view->OnMouse(ViewMouseEvent::kMouseMove, x1, y1);
    view->OnMouse(right ? ViewMouseEvent::kRButtonUp : ViewMouseEvent::kLButtonUp, x1, y1);
  };
  drag(false, x, y, x, y);
  EXPECT_EQ(ncMeasure.pickedView, &context);
  EXPECT_EQ(ncEngine.pickWindow, &context);
  const auto modelSegments = [] {
    int count = 0;
    for (const Dexblock* cell : TheVerdictModel()->grids[0].cells)
      for (const Dexblock* s = cell; s != nullptr; s = s->next) ++count;
    return count;
  };
  ASSERT_NE(TheVerdictModel(), nullptr);
  const int stock = modelSegments();
  Frame().ExecuteCommand(kCmdRemoveChips);
  EXPECT_NE(context.cells[static_cast<std::size_t>(ncMeasure.pickedRow) * context.gridWidth + ncMeasure.pickedColumn],
            nullptr);
  ASSERT_NE(TheVerdictModel(), nullptr);
  EXPECT_GT(stock, 0);
  EXPECT_EQ(modelSegments(), stock);

  Frame().ExecuteCommand(kCmdZoomMode);
  drag(false, 20, 20, 120, 100);
  EXPECT_EQ(context.viewFlags, 0u);
  Frame().ExecuteCommand(kCmdZoomMode);

  const struct {
    int toolCommand;
    std::uint32_t flags;
  } tools[] = {{kCmdRotateSolid, kViewTiltedY}, {kCmdMoveLightSource, kViewLightMoved}};
  for (const auto& t : tools) {
    Frame().ExecuteCommand(t.toolCommand);
    drag(true, context.gridWidth - 10, context.gridHeight / 2, context.gridWidth - 60, context.gridHeight / 2);
    EXPECT_EQ(context.viewFlags, t.flags) << t.toolCommand;
  }
}

// View > Reset puts a tilted or relit image back upright, as the stock was
// cut, with the corner's axes, and the point under the mouse can be picked
// again.
TEST_F(VerificationViewTest, ResetTakesBackATiltAndALightDrag) {
  Simulate();
  ViewGraphicsContext& context = *view->Context();
  Frame().ExecuteCommand(kCmdShowTool);  // the stock alone, as a reset draws it
  const auto pixels = [&context] {
    return std::vector<std::uint8_t>(context.bitmap->Bits(), context.bitmap->Bits() + context.bitmap->ImageSize());
  };
  const std::vector<std::uint8_t> upright = pixels();
  const auto changedFromUpright = [&] {
    const std::vector<std::uint8_t> now = pixels();
    return std::inner_product(now.begin(), now.end(), upright.begin(), 0, std::plus<>(), std::not_equal_to<>());
  };
  for (const int tool : {kCmdRotateSolid, kCmdMoveLightSource}) {
    Frame().ExecuteCommand(tool);
    view->OnMouse(ViewMouseEvent::kRButtonDown, context.gridWidth - 10, context.gridHeight / 2);
    view->OnMouse(ViewMouseEvent::kMouseMove, context.gridWidth - 60, context.gridHeight / 2);
    view->OnMouse(ViewMouseEvent::kRButtonUp, context.gridWidth - 60, context.gridHeight / 2);
    ASSERT_NE(context.viewFlags, 0u) << tool;
    const int turned = changedFromUpright();

    view->Commands().Execute(kCmdResetView);
    EXPECT_EQ(context.viewFlags, 0u) << tool;
    EXPECT_GT(turned, 0) << tool;
    EXPECT_EQ(changedFromUpright(), 0) << tool;
    ncMeasure = NcMeasureTools{};
    view->OnMouse(ViewMouseEvent::kLButtonDown, context.gridWidth / 2, context.gridHeight / 2);
    view->OnMouse(ViewMouseEvent::kLButtonUp, context.gridWidth / 2, context.gridHeight / 2);
    EXPECT_EQ(ncMeasure.pickedView, &context) << tool;
  }
}

// A tilt left standing, as View > Reset in zoom mode leaves it, is no
// part of the next run: after Setup, Simulate and Start, or a program
// opened over the run and started, the part is drawn as it is cut, as the
// first run drew it.
TEST_F(VerificationViewTest, ANewRunIsDrawnInItsOwnOrientationAfterATilt) {
  Simulate();
  ViewGraphicsContext& context = *view->Context();
  const auto pixels = [&context] {
    return std::vector<std::uint8_t>(context.bitmap->Bits(), context.bitmap->Bits() + context.bitmap->ImageSize());
  };
  const auto runToEnd = [this] {
    Frame().ExecuteCommand(kCmdStart);
    ASSERT_EQ(ncEngine.runFinished, 1) << Frame().StatusBar().PaneText(0);
  };
  ASSERT_NO_FATAL_FAILURE(runToEnd());
  const std::vector<std::uint8_t> cut = pixels();
  const auto changedFromCut = [&] {
    const std::vector<std::uint8_t> now = pixels();
    return std::inner_product(now.begin(), now.end(), cut.begin(), 0, std::plus<>(), std::not_equal_to<>());
  };
  const std::function<void()> newRuns[] = {
      [this] {
        ASSERT_TRUE(Frame().ExecuteCommand(kCmdSetupMode));
        ASSERT_EQ(ncEngine.engineMode, kNcModeSetup);
        Frame().ExecuteCommand(kCmdSimulateMode);
      },
      [this] {
        ASSERT_NE(application->OpenDocumentFile(WriteProgram("again.apt")), nullptr);
        Frame().ExecuteCommand(kCmdSimulateMode);
      },
  };
  for (std::size_t road = 0; road < std::size(newRuns); ++road) {
    Frame().ExecuteCommand(kCmdRotateSolid);
    view->OnMouse(ViewMouseEvent::kRButtonDown, context.gridWidth - 10, context.gridHeight / 2);
    view->OnMouse(ViewMouseEvent::kMouseMove, context.gridWidth - 10 - context.gridWidth / 2, context.gridHeight / 2);
    view->OnMouse(ViewMouseEvent::kRButtonUp, context.gridWidth - 10 - context.gridWidth / 2, context.gridHeight / 2);
    Frame().ExecuteCommand(kCmdZoomMode);
    view->Commands().Execute(kCmdResetView);
    ASSERT_NE(context.viewFlags & kViewTiltedY, 0u) << "zoom mode's Reset shows the image as it stands";
    const int turned = changedFromCut();

    newRuns[road]();
    ASSERT_NE(ncEngine.engineMode, kNcModeSetup) << road;
    ASSERT_NO_FATAL_FAILURE(runToEnd());
    EXPECT_EQ(context.viewFlags, 0u) << road;
    EXPECT_EQ(context.tiltY, 0.0f) << road;
    EXPECT_LT(changedFromCut() * 50, turned) << road;
  }
}

// The magnifier shows the run at hand only: back in Setup, by the command
// or by a program opened over the run, its picture of the cut part is gone.
TEST_F(VerificationViewTest, SetupClearsTheMagnifiersPictureOfTheCutPart) {
  Simulate();
  ViewGraphicsContext& context = *view->Context();
  const auto showsSomething = [this] {
    const std::vector<std::uint32_t> lens = Frame().Magnifier()->PicturePixels(MagnifierDlg::kPictureId);
    return std::any_of(lens.begin(), lens.end(), [](std::uint32_t pixel) { return pixel != 0; });
  };
  const std::function<void()> backToSetup[] = {
      [this] { ASSERT_TRUE(Frame().ExecuteCommand(kCmdSetupMode)); },
      [this] { ASSERT_NE(application->OpenDocumentFile(WriteProgram("again.apt")), nullptr); },
  };
  for (std::size_t road = 0; road < std::size(backToSetup); ++road) {
    Frame().ExecuteCommand(kCmdSimulateMode);
    Frame().ExecuteCommand(kCmdStart);
    ASSERT_EQ(ncEngine.runFinished, 1) << road;
    Frame().ExecuteCommand(kCmdZoomMode);
    ASSERT_EQ(view->MouseModeNow(), KolbraneView::kZoom) << road;
    ASSERT_TRUE(Frame().IsModelessDialogOpen(kMagnifierDialog)) << road;
    const int middleX = context.gridWidth / 2, middleY = context.gridHeight / 2;
    view->OnMouse(ViewMouseEvent::kLButtonDown, middleX - 20, middleY - 15);
    view->OnMouse(ViewMouseEvent::kMouseMove, middleX + 20, middleY + 15);
    view->OnMouse(ViewMouseEvent::kLButtonUp, middleX + 20, middleY + 15);
    ASSERT_TRUE(showsSomething()) << road;

    backToSetup[road]();
    EXPECT_EQ(ncEngine.engineMode, kNcModeSetup) << road;
    ASSERT_TRUE(Frame().IsModelessDialogOpen(kMagnifierDialog)) << road;
    EXPECT_FALSE(showsSomething()) << road;
  }
}

// In simulation the left drag of zoom mode stretches the dragged box over
// the view, and the magnifier shows the whole box, each pixel of the
// view's image magnified by the largest factor that fits the box in.
TEST_F(VerificationViewTest, TheZoomWindowShowsTheDraggedBox) {
  Simulate();
  ViewGraphicsContext& context = *view->Context();
  Frame().ExecuteCommand(kCmdZoomMode);
  ASSERT_TRUE(Frame().IsModelessDialogOpen(kMagnifierDialog));
  MagnifierDlg& magnifier = *Frame().Magnifier();
  // A pattern of many colours, so that every misplaced pixel shows.
  NcImage& image = *context.bitmap;
  const int width = image.Width(), height = image.Height();
  const auto index = [](int column, int row) { return static_cast<std::uint8_t>(16 + (7 * column + 3 * row) % 200); };
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) image.Row(height - 1 - row)[column] = index(column, row);
  const auto rgb = [](std::uint8_t colour) {
    const std::uint32_t bgr = CurrentColorMap.Entries()[colour];
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  };
  const int left = width / 4, top = height / 4, right = left + 20, bottom = top + 14;
  view->OnMouse(ViewMouseEvent::kLButtonDown, left, top);
  view->OnMouse(ViewMouseEvent::kMouseMove, left + 9, top + 5);
  view->OnMouse(ViewMouseEvent::kMouseMove, right, bottom);
  view->OnMouse(ViewMouseEvent::kLButtonUp, right, bottom);

  // The view shows the box stretched over it from its top-left corner, the
  // box widened to the view's proportions.
  int sourceWidth = right - left, sourceHeight = bottom - top;
  if (static_cast<double>(height) / sourceHeight < static_cast<double>(width) / sourceWidth)
    sourceWidth = sourceHeight * width / height;
  else
    sourceHeight = sourceWidth * height / width;
  const QImage shown = view->Widget()->grab().toImage();
  for (const auto& [x, y] : {std::pair{0, 0}, {width / 2, height / 2}, {width - 1, height - 1}})
    EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, rgb(index(left + x * sourceWidth / width, top + y * sourceHeight / height)))
        << x << ", " << y;

  const int pictureWidth = magnifier.PictureWidth(MagnifierDlg::kPictureId);
  const int pictureHeight = magnifier.PictureHeight(MagnifierDlg::kPictureId);
  const int factor = std::min(pictureWidth / (right - left), pictureHeight / (bottom - top));
  ASSERT_GT(factor, 1);
  EXPECT_EQ(ncMagnifier.factor, factor);
  EXPECT_EQ(magnifier.ItemText(MagnifierDlg::kFactorId), std::to_string(factor));
  int lensLeft, lensTop;
  LensRect(&context, &lensLeft, &lensTop);
  EXPECT_LE(lensLeft, left);
  EXPECT_LE(lensTop, top);
  EXPECT_GE(lensLeft + pictureWidth / factor, right);
  EXPECT_GE(lensTop + pictureHeight / factor, bottom);
  const std::vector<std::uint32_t> lens = magnifier.PicturePixels(MagnifierDlg::kPictureId);
  ASSERT_EQ(lens.size(), static_cast<std::size_t>(pictureWidth) * pictureHeight);
  int wrong = 0;
  for (int y = 0; y < pictureHeight; ++y)
    for (int x = 0; x < pictureWidth; ++x)
      wrong += lens[static_cast<std::size_t>(y) * pictureWidth + x] != rgb(index(lensLeft + x / factor, lensTop + y / factor));
  EXPECT_EQ(wrong, 0);
}

}  // namespace
