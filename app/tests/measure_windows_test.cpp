#include "app/verification_view.h"
#include "graphics/graphics_context.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "app/dialogs/magnifier_dlg.h"
#include "app/dialogs/measure_sheet.h"
#include "app/dialogs/section_dlg.h"
#include "app/document_views.h"
#include "app/goto_targets.h"
#include "app/measure_texts.h"
#include "app/main_frame_menu.h"
#include "app/tests/support/shell_fixture.h"
#include "app/verification_document.h"
#include "engine/engine_state.h"
#include "platform/dialog_script.h"
#include "platform/percent_bar.h"
#include "platform/status_panes.h"
#include "verify/pick/measure_tools.h"
#include "verify/view/engine_windows.h"
#include "verify/view/magnifier_lens.h"

namespace {

// A started program in simulation mode with its verification view.
class InspectionWindowsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ncMeasure = NcMeasureTools{};
    ASSERT_TRUE(Start({"-NOBARS"}));
    ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
    Frame().ExecuteCommand(kCmdSimulateMode);
    for (PlatformView* shown : Frame().CurrentDocument()->Views())
      if (auto* verify = dynamic_cast<KolbraneView*>(shown)) view = verify;
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    ncEngine.engineMode = kNcModeSetup;
    ncMeasure = NcMeasureTools{};
    ShellTest::TearDown();
  }
  bool MeasureChecked() {
    Frame().UpdateCommandUi();
    return Frame().GetCommandState(kCmdMeasure).checked;
  }

  // Points of the view, every seventh cell across and up, where the stock is.
  std::vector<std::pair<int, int>> StockPoints() const {
    ViewGraphicsContext& context = *view->Context();
    std::vector<std::pair<int, int>> stock;
    for (int row = 0; row < context.gridHeight; row += 7)
      for (int column = 0; column < context.gridWidth; column += 7)
        if (GridChain(&context, column, row) != nullptr) stock.emplace_back(column, context.gridHeight - 1 - row);
    return stock;
  }

  KolbraneView* view = nullptr;
};

// Inspect > Measure... shows the window, again hides it; the close box
// hides it too, and the next command brings it back on the same page.
TEST_F(InspectionWindowsTest, MeasureWindowIsShownAndHidden) {
  Frame().ExecuteCommand(kCmdMeasure);
  MeasureMiniFrame* measure = Frame().MeasureFrame();
  ASSERT_NE(measure, nullptr);
  EXPECT_TRUE(measure->IsVisible());
  EXPECT_TRUE(MeasureChecked());
  Frame().ExecuteCommand(kCmdMeasure);
  EXPECT_FALSE(measure->IsVisible());
  Frame().ExecuteCommand(kCmdMeasure);
  ASSERT_TRUE(measure->Sheet().SetActivePage(kMeasureRadius));
  DialogDriver(measure->Sheet()).PressEscape();
  EXPECT_FALSE(measure->IsVisible());
  EXPECT_TRUE(measure->Sheet().HasWindow());
  Frame().ExecuteCommand(kCmdMeasure);
  EXPECT_TRUE(measure->IsVisible());
  EXPECT_EQ(measure->Sheet().ActiveIndex(), kMeasureRadius);
}

// The pages show the results; the distance page starts over at "0.00";
// a radius on a plane says so; the plane radios choose the plane at once.
TEST_F(InspectionWindowsTest, PagesShowTheResults) {
  Frame().ExecuteCommand(kCmdMeasure);
  MeasurePropSheet& sheet = Frame().MeasureFrame()->Sheet();
  ncMeasure.surface.point[0] = 12.5;
  ncMeasure.pointQuality = 2;
  ncMeasure.clIdText = "17";
  sheet.Refresh();
  DialogDriver user(sheet);
  EXPECT_EQ(user.Text(3209), "   12.5000");
  EXPECT_EQ(user.Text(1010), "17");
  EXPECT_EQ(user.Text(1068), "The measurement is accurate");

  ncMeasure.state = kNcMeasureDone;
  ncMeasure.distance = 3;
  ASSERT_TRUE(user.SelectPage(kMeasureDistance));
  EXPECT_EQ(ncMeasure.mouseTool, kNcMouseToolDistance);
  for (int id : {1111, 1112, 4148, 4149, 4150, 4151, 4157, 4160, 4161, 4152}) EXPECT_EQ(user.Text(id), "0.00") << id;

  ncMeasure.radiusStatus = kNcRadiusPlane;
  ASSERT_TRUE(user.SelectPage(kMeasureRadius));
  EXPECT_EQ(user.Text(1068), "Point lies on a plane. Radius is infinity.");
  ASSERT_TRUE(user.Click(4155));
  EXPECT_EQ(ncMeasure.plane, kNcPlaneYZ);
}

// A picked point and a distance belong to the part they were measured on:
// another program clears them from the Measure window. A program the
// reader refuses (none of its statements taken) leaves no program behind,
// and the control panel and the status panes then show none either.
TEST_F(InspectionWindowsTest, AnotherProgramClearsTheMeasurementsAndARefusedOneTheRunTexts) {
  Frame().ExecuteCommand(kCmdMeasure);
  MeasurePropSheet& sheet = Frame().MeasureFrame()->Sheet();
  ASSERT_TRUE(sheet.SetActivePage(kMeasurePoint));
  Frame().ExecuteCommand(kCmdControlPanel);
  Frame().ExecuteCommand(kCmdStart);
  ncMeasure.picked = true;
  ncMeasure.surface.point[0] = 12.5;
  ncMeasure.pointQuality = 2;
  ncMeasure.state = kNcMeasureDone;
  ncMeasure.distance = 3;
  ncMeasure.plane = kNcPlaneYZ;
  sheet.Refresh();
  DialogDriver user(sheet);
  ASSERT_EQ(user.Text(3209), "   12.5000");
  NcControlPanelView* panel = Frame().CurrentDocument()->FindControlPanelView();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->ControlText(1001), "");

  ASSERT_NE(application->OpenDocumentFile(WriteProgram("other.apt")), nullptr);
  EXPECT_FALSE(ncMeasure.picked);
  EXPECT_EQ(ncMeasure.state, kNcMeasureNone);
  EXPECT_EQ(ncMeasure.distance, 0.0);
  EXPECT_EQ(ncMeasure.plane, kNcPlaneYZ);  // the user's choice stays
  EXPECT_EQ(user.Text(3209), "    0.0000");
  EXPECT_EQ(user.Text(1068), "No measurement is currently possible");

  Frame().ExecuteCommand(kCmdSimulateMode);
  Frame().ExecuteCommand(kCmdStart);
  ASSERT_NE(panel->ControlText(1001), "");
  directory.Write("refused.apt", ToBytes("NOSUCHWORD/1\n"));
  EXPECT_EQ(application->OpenDocumentFile(directory.File("refused.apt")), nullptr);
  EXPECT_EQ(ncEngine.toolpath, nullptr);
  for (const int id : {1010, 1001, 1018, 1014, 1012, 1016, 1004}) EXPECT_EQ(panel->ControlText(id), "") << id;
  EXPECT_EQ(panel->Bar()->Pos(), 0);
  for (const int pane : {1, 2, 3}) EXPECT_EQ(Frame().StatusBar().PaneText(pane), "") << pane;
}

// View > Zoom opens the magnifier; its factor follows typing and the
// scroll bar within 1 to 32; a zoom box of 20 by 10 pixels is shown whole
// in its 320 by 240 picture, 16 times; Close ends the zoom mode.
TEST_F(InspectionWindowsTest, Magnifier) {
  Frame().ExecuteCommand(kCmdZoomMode);
  ASSERT_TRUE(Frame().IsModelessDialogOpen(kMagnifierDialog));
  MagnifierDlg& magnifier = *Frame().Magnifier();
  DialogDriver user(magnifier);
  ASSERT_TRUE(user.Type(MagnifierDlg::kFactorId, "40"));
  EXPECT_EQ(user.Text(MagnifierDlg::kFactorId), "32");
  EXPECT_EQ(magnifier.ScrollPos(MagnifierDlg::kScrollBarId), 3200);
  const struct {
    int move, thumb, factor;
  } scrolls[] = {{kScrollThumb, 100, 1}, {kScrollLineLeft, 0, 1}, {kScrollLineRight, 0, 2}, {kScrollThumb, 1250, 12}};
  for (const auto& s : scrolls) {
    ASSERT_TRUE(user.Scroll(MagnifierDlg::kScrollBarId, s.move, s.thumb));
    EXPECT_EQ(ncMagnifier.factor, s.factor) << s.move;
    EXPECT_EQ(magnifier.ScrollPos(MagnifierDlg::kScrollBarId), s.factor * 100) << s.move;
    EXPECT_EQ(user.Text(MagnifierDlg::kFactorId), std::to_string(s.factor)) << s.move;
  }

  view->OnMouse(ViewMouseEvent::kLButtonDown, 60, 60);
  view->OnMouse(ViewMouseEvent::kMouseMove, 80, 70);
  view->OnMouse(ViewMouseEvent::kLButtonUp, 80, 70);
  EXPECT_EQ(ncMagnifier.centreX, 70);
  EXPECT_EQ(ncMagnifier.centreY, 65);
  EXPECT_EQ(ncMagnifier.factor, 16);
  EXPECT_EQ(user.Text(MagnifierDlg::kFactorId), "16");
  EXPECT_EQ(magnifier.ScrollPos(MagnifierDlg::kScrollBarId), 1600);
  EXPECT_FALSE(ncMagnifier.tracking);
  EXPECT_FALSE(magnifier.PicturePixels(MagnifierDlg::kPictureId).empty());

  ASSERT_TRUE(user.Click(MagnifierDlg::kCloseId));
  EXPECT_FALSE(Frame().IsModelessDialogOpen(kMagnifierDialog));
  EXPECT_EQ(view->MouseModeNow(), KolbraneView::kOrient);
}

}  // namespace
namespace {

// With the Section dialog open, what the Zoom command shows is what a
// press in the view does: in zoom mode a click is a zoom box and leaves
// the plane's point alone; closing the Zoom View leaves zoom mode, the
// command says so, and the next click picks the plane's point.
TEST_F(InspectionWindowsTest, ZoomModeAndTheSectionPickAgree) {
  ViewGraphicsContext& context = *view->Context();
  int x = -1, y = -1;
  for (int row = 0; row < context.gridHeight && x < 0; row += 5)
    for (int column = 0; column < context.gridWidth && x < 0; column += 5)
      if (GridChain(&context, column, row) != nullptr) x = column, y = context.gridHeight - 1 - row;
  ASSERT_GE(x, 0);
  const auto click = [&] {
    view->OnMouse(ViewMouseEvent::kLButtonDown, x, y);
    view->OnMouse(ViewMouseEvent::kLButtonUp, x, y);
  };
  const auto zoomChecked = [this] {
    Frame().UpdateCommandUi();
    return Frame().GetCommandState(kCmdZoomMode).checked;
  };
  Frame().ExecuteCommand(kCmdSection);
  SectionDlg* section = nullptr;
  for (PlatformDialog* open : Frame().ModelessDialogs())
    if ((section = dynamic_cast<SectionDlg*>(open)) != nullptr) break;
  ASSERT_NE(section, nullptr);
  DialogDriver plane(*section);
  const std::string before = plane.Text(3209);

  Frame().ExecuteCommand(kCmdZoomMode);
  EXPECT_TRUE(zoomChecked());
  click();
  EXPECT_FALSE(ncMeasure.picked);
  EXPECT_EQ(plane.Text(3209), before);

  ASSERT_TRUE(DialogDriver(*Frame().Magnifier()).Click(MagnifierDlg::kCloseId));
  EXPECT_FALSE(zoomChecked());
  EXPECT_EQ(view->MouseModeNow(), KolbraneView::kOrient);
  click();
  ASSERT_TRUE(ncMeasure.picked);
  EXPECT_NEAR(std::stof(plane.Text(3209)), ncMeasure.pickedPoint[0], 1e-3);
  EXPECT_TRUE(section->HasWindow());
}

// The distance tool lasts as long as the Measure window shows, whichever
// way it is hidden: a first point waiting for its second is dropped with
// the prompt, and the next click picks one point; shown again on the
// Distance page, the window measures distances again.
TEST_F(InspectionWindowsTest, HidingTheMeasureWindowEndsTheDistanceTool) {
  const auto click = [this](std::pair<int, int> at) {
    view->OnMouse(ViewMouseEvent::kLButtonDown, at.first, at.second);
    view->OnMouse(ViewMouseEvent::kLButtonUp, at.first, at.second);
  };
  const std::vector<std::pair<int, int>> stock = StockPoints();
  ASSERT_GE(stock.size(), 2u);
  Frame().ExecuteCommand(kCmdMeasure);
  MeasureMiniFrame* measure = Frame().MeasureFrame();
  ASSERT_TRUE(DialogDriver(measure->Sheet()).SelectPage(kMeasureDistance));
  const std::vector<std::pair<const char*, std::function<void()>>> hides = {
      {"Inspect > Measure...", [this] { Frame().ExecuteCommand(kCmdMeasure); }},
      {"the close box", [measure] { DialogDriver(measure->Sheet()).PressEscape(); }}};
  for (const auto& [way, hide] : hides) {
    click(stock.front());
    ASSERT_EQ(ncMeasure.state, kNcMeasureFirst) << way;
    ASSERT_FALSE(Frame().StatusBar().PaneText(0).empty()) << way;
    hide();
    ASSERT_FALSE(measure->IsVisible()) << way;
    EXPECT_EQ(Frame().StatusBar().PaneText(0), "") << way;
    ncMeasure.picked = false;
    click(stock.back());
    EXPECT_TRUE(ncMeasure.picked) << way;
    EXPECT_EQ(ncMeasure.state, kNcMeasureNone) << way;
    EXPECT_EQ(ncMeasure.distance, 0.0) << way;

    Frame().ExecuteCommand(kCmdMeasure);
    ASSERT_TRUE(measure->IsVisible()) << way;
    EXPECT_EQ(measure->Sheet().ActiveIndex(), kMeasureDistance) << way;
    click(stock.front());
    click(stock.back());
    EXPECT_EQ(ncMeasure.state, kNcMeasureDone) << way;
  }
}

// With the Measure window closed a click still picks one point, and the
// status bar says where it lies on the part (the box stock runs from 0 to
// 40, 0 to 30 and -10 to 0); a click beside the part takes it away.
TEST_F(InspectionWindowsTest, APickShowsItsPointOnTheStatusBar) {
  const auto click = [this](std::pair<int, int> at) {
    view->OnMouse(ViewMouseEvent::kLButtonDown, at.first, at.second);
    view->OnMouse(ViewMouseEvent::kLButtonUp, at.first, at.second);
  };
  Frame().ExecuteCommand(kCmdMeasure);
  Frame().ExecuteCommand(kCmdMeasure);
  ASSERT_FALSE(Frame().MeasureFrame()->IsVisible());
  for (const std::pair<int, int>& at : {StockPoints().front(), StockPoints().back()}) {
    click(at);
    ASSERT_TRUE(ncMeasure.picked);
    float x, y, z;
    const std::string status = Frame().StatusBar().PaneText(0);
    ASSERT_EQ(std::sscanf(status.c_str(), "Picked point X %f Y %f Z %f", &x, &y, &z), 3) << status;
    EXPECT_NE(status.find("Inspect > Measure..."), std::string::npos) << status;
    EXPECT_NEAR(x, ncMeasure.pickedPoint[0], 1e-3);
    EXPECT_NEAR(y, ncMeasure.pickedPoint[1], 1e-3);
    EXPECT_NEAR(z, ncMeasure.pickedPoint[2], 1e-3);
    EXPECT_TRUE(x >= -0.1 && x <= 40.1 && y >= -0.1 && y <= 30.1 && z >= -10.1 && z <= 0.1) << status;
  }
  const ViewGraphicsContext& context = *view->Context();
  ASSERT_EQ(GridChain(&context, 0, context.gridHeight - 1), nullptr);
  click({0, 0});
  EXPECT_EQ(ncMeasure.pickedView, nullptr);
  EXPECT_EQ(Frame().StatusBar().PaneText(0), "");
}

// The status texts of measuring and sectioning go once their step is done:
// the prompt for the distance's second point with that point, a refused
// pick with the next pick, a refused Apply of a section with a good one.
TEST_F(InspectionWindowsTest, StatusTextsEndWithTheirStep) {
  const auto status = [this] { return Frame().StatusBar().PaneText(0); };
  const auto click = [this](int x, int y) {
    view->OnMouse(ViewMouseEvent::kLButtonDown, x, y);
    view->OnMouse(ViewMouseEvent::kLButtonUp, x, y);
  };
  // Two cells of the stock, some way apart.
  ViewGraphicsContext& context = *view->Context();
  const std::vector<std::pair<int, int>> stock = StockPoints();
  ASSERT_GE(stock.size(), 2u);
  const auto [x1, y1] = stock.front();
  const auto [x2, y2] = stock.back();

  Frame().ExecuteCommand(kCmdMeasure);
  DialogDriver measure(Frame().MeasureFrame()->Sheet());
  ASSERT_TRUE(measure.SelectPage(kMeasureDistance));
  click(x1, y1);
  EXPECT_EQ(status(), "Distance: click the second point (or drag from the first point to the second).");
  click(x2, y2);
  EXPECT_EQ(ncMeasure.state, kNcMeasureDone);
  EXPECT_EQ(status(), "");
  // A first point, then another tool: the distance waits no more.
  click(x1, y1);
  ASSERT_FALSE(status().empty());
  ASSERT_TRUE(measure.SelectPage(kMeasurePoint));
  EXPECT_EQ(status(), "");

  context.viewFlags |= kViewTiltedY;
  click(x1, y1);
  EXPECT_EQ(status(), "Sorry, Cannot select a point in a rotated window");
  context.viewFlags &= ~kViewTiltedY;
  click(x1, y1);
  EXPECT_EQ(ncMeasure.pickedView, &context);
  EXPECT_EQ(status().rfind("Picked point X", 0), 0u) << status();

  NcSetSectionWindow(&context);
  Frame().ShowModelessDialog(0);
  SectionDlg* section = nullptr;
  for (PlatformDialog* open : Frame().ModelessDialogs())
    if ((section = dynamic_cast<SectionDlg*>(open)) != nullptr) break;
  ASSERT_NE(section, nullptr);
  DialogDriver plane(*section);
  constexpr int kNormal[3] = {3215, 3217, 3219}, kApply = 1028;
  for (int id : kNormal) ASSERT_TRUE(plane.Type(id, "0"));
  ASSERT_TRUE(plane.Click(kApply));
  EXPECT_EQ(status(), "The normal vector cannot be zero");
  EXPECT_EQ(context.viewFlags & kViewSection, 0u);
  ASSERT_TRUE(plane.Type(kNormal[2], "1"));
  ASSERT_TRUE(plane.Click(kApply));
  EXPECT_EQ(context.viewFlags & kViewSection, kViewSection);
  EXPECT_EQ(status(), "");
  plane.PressEscape();
}

// Stopped at the example's rapid move through the stock (its line 24), the
// Time page names that CL point and the time of the feed moves before it:
// 194.3 mm at 600 mm/min; the total, over the whole program, is larger.
TEST_F(InspectionWindowsTest, TheTimePageShowsTheTimeToTheCurrentClPointAndTheTotal) {
  Frame().ExecuteCommand(kCmdSetupMode);
  ASSERT_NE(application->OpenDocumentFile(std::string(KOLBRANE_EXAMPLES_DIR) + "/pocket-and-holes.apt"), nullptr);
  Frame().ExecuteCommand(kCmdGoToNextError);
  Frame().ExecuteCommand(kCmdSimulateMode);
  Frame().ExecuteCommand(kCmdStart);
  Frame().ExecuteCommand(kCmdMeasure);
  DialogDriver user(Frame().MeasureFrame()->Sheet());
  ASSERT_TRUE(user.SelectPage(kMeasureTime));
  EXPECT_EQ(user.Text(1010), "24");
  EXPECT_EQ(user.Text(1032), " 0:00:19");
  EXPECT_GT(user.Text(1033), user.Text(1032));
}

}  // namespace
