#include "app/tool_bars.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QToolBar>
#include <gtest/gtest.h>

#include "app/color_combo_box.h"
#include "app/machine_view.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "app/verification_view.h"
#include "app/tests/support/shell_fixture.h"
#include "engine/display_colors.h"
#include "platform/old_tool_bar.h"

namespace {

using ToolBarsTest = ShellTest;

struct Button {
  int id;
  const char* tip;
};

const Button kSimulationButtons[] = {
    {kCmdSetupMode, "Setup mode"},
    {kCmdSimulateMode, "Simulate mode"},
    {kCmdTurbo, "Turbo !!"},
    {kCmdStart, "Start"},
    {kCmdStop, "Stop"},
    {kCmdWritePlayback, "Record simulation"},
    {kCmdRotateSolid, "Rotate solid"},
    {kCmdMoveLightSource, "Move light source"},
    {kCmdResetView, "Reset"},
    {kCmdFlipSolid, "Flip solid"},
    {kCmdTranslucent, "Translucency"},
    {kCmdMeasure, "Measure"},
    {kCmdSection, "Section"},
    {kCmdCompareWithDesign, "Compare"},
    {kCmdRemoveChips, "Remove chips"},
    {kCmdMachineWireframe, "Wireframe display"},
    {kCmdMachineFlatShaded, "Flat shaded display"},
    {kCmdMachineSmoothShaded, "Smooth shaded display"}};

const Button kSetupButtons[] = {
    {kCmdFileOpen, "Open program file"},
    {57669, "Help"},
    {kCmdControlPanel, "Control panel"},
    {kCmdSelectMode, "Select mode"},
    {kCmdOrientMode, "Orient mode"},
    {kCmdZoomMode, "Zoom mode"},
    {kCmdZoomUp, "Zoom Up"},
    {kCmdZoomDown, "Zoom Down"},
    {kCmdCenter, "Center"},
    {kCmdFit, "Fit"},
    {kCmdNewView, "New Graphics view"},
    {kCmdShowAxes, "Show/hide axes"},
    {kCmdCameraBar, "Camera palette"},
    {kCmdToggleMachineType, "Horizontal/Vertical machine"},
    {kCmdShowTool, "Show/hide tool"},
    {kCmdToolWireFrame, "Wireframe tool mode"},
    {kCmdToolSolid, "Solid tool mode"},
    {kCmdToolContinuous, "Continuous tool mode"}};

const Button kCameraButtons[] = {
    {32830, "Isometric view [1]"}, {32828, "Top view"},   {32831, "Isometric view [2]"},
    {32826, "Left view"},          {32824, "Front view"}, {32827, "Right view"},
    {32832, "Isometric view [3]"}, {32829, "Bottom view"}, {32833, "Isometric view [4]"}};

template <std::size_t N>
void ExpectButtons(const COldToolBar* bar, const Button (&buttons)[N], bool tips) {
  ASSERT_NE(bar, nullptr);
  for (std::size_t i = 0; i < N; ++i) {
    const BarButtonState state = bar->ButtonState(buttons[i].id);
    EXPECT_TRUE(state.present) << buttons[i].id;
    EXPECT_EQ(state.image, static_cast<int>(i)) << buttons[i].id;
    EXPECT_EQ(state.tip, tips ? buttons[i].tip : "") << buttons[i].id;
    EXPECT_EQ(state.prompt.empty(), !tips) << buttons[i].id;
  }
}

TEST_F(ToolBarsTest, EveryButtonIsThereWithItsImageAndTip) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ExpectButtons(Frame().ToolBar(kSimulationBarId), kSimulationButtons, true);
  ExpectButtons(Frame().ToolBar(kSetupBarId), kSetupButtons, true);
  ExpectButtons(Frame().ToolBar(kCameraBarId), kCameraButtons, true);
  EXPECT_EQ(Frame().ToolBar(kCameraBarId)->Columns(), 3);
  EXPECT_EQ(Frame().ToolBar(kCameraBarId)->Widget().allowedAreas(), Qt::NoToolBarArea);
  EXPECT_EQ(Frame().ToolBar(kSetupBarId)->Widget().windowTitle().toStdString(), "Setup/Wireframe");
  EXPECT_EQ(Frame().ToolBar(kSimulationBarId)->Widget().windowTitle().toStdString(), "Simulation/Solid");
}

TEST_F(ToolBarsTest, ToolTipsOffLeaveTheCameraBarItsTips) {
  directory.Write("kolbrane.ini", ToBytes("[General]\nToolTips=0\n"));
  ASSERT_TRUE(Start({"-NOBARS"}));
  ExpectButtons(Frame().ToolBar(kSimulationBarId), kSimulationButtons, false);
  ExpectButtons(Frame().ToolBar(kSetupBarId), kSetupButtons, false);
  ExpectButtons(Frame().ToolBar(kCameraBarId), kCameraButtons, true);
}

// Buttons follow the update rules of their commands, by display mode.
TEST_F(ToolBarsTest, ButtonStatesFollowTheUpdateRules) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  NcMainFrame& frame = Frame();
  struct Case {
    std::int16_t mode;
    std::uint8_t running;
    int bar;
    int command;
    bool enabled;
    bool checked;
  } cases[] = {
      {kNcModeSetup, 0, kSimulationBarId, 32780, true, true},
      {kNcModeSetup, 0, kSimulationBarId, 32781, true, false},
      {kNcModeSetup, 0, kSimulationBarId, 32862, false, false},
      {kNcModeSetup, 0, kSimulationBarId, 32864, false, false},
      {kNcModeSetup, 0, kSimulationBarId, 32904, false, false},
      {kNcModeSetup, 0, kSetupBarId, 32835, true, true},
      {kNcModeSetup, 0, kSetupBarId, 32834, true, false},
      {kNcModeSetup, 0, kSetupBarId, 32813, true, false},
      {kNcModeSetup, 0, kSetupBarId, 57601, true, false},
      {kNcModeSetup, 0, kSetupBarId, 32940, true, false},
      {kNcModeSetup, 0, kCameraBarId, 32830, true, true},
      {kNcModeSetup, 0, kCameraBarId, 32824, true, false},
      {kNcModeSimulation, 0, kSimulationBarId, 32781, true, true},
      {kNcModeSimulation, 0, kSimulationBarId, 32864, true, false},
      {kNcModeSimulation, 0, kSimulationBarId, 32904, true, false},
      {kNcModeSimulation, 0, kSimulationBarId, 32819, true, false},
      {kNcModeSimulation, 0, kSetupBarId, 32813, false, false},
      {kNcModeSimulation, 0, kCameraBarId, 32830, false, true},
      {kNcModeSimulation, 1, kSimulationBarId, 32864, true, true},
      {kNcModeSimulation, 1, kSimulationBarId, 32873, true, false},
      {kNcModeSimulation, 1, kSimulationBarId, 32781, false, true},
      {kNcModeSimulation, 1, kSimulationBarId, 32819, false, false},
      {kNcModePlayback, 0, kSimulationBarId, 32904, false, false},
      {kNcModePlayback, 0, kSimulationBarId, 32821, true, false},
      {kNcModePlayback, 0, kSetupBarId, 32848, false, false},
  };
  for (const Case& c : cases) {
    ncEngine.engineMode = c.mode;
    ncEngine.running = c.running;
    frame.UpdateCommandUi();
    const BarButtonState state = frame.ToolBar(c.bar)->ButtonState(c.command);
    EXPECT_EQ(state.enabled, c.enabled) << "mode " << c.mode << " running " << int{c.running} << " " << c.command;
    EXPECT_EQ(state.checked, c.checked) << "mode " << c.mode << " running " << int{c.running} << " " << c.command;
  }
  ncEngine.running = 0;
  ncEngine.engineMode = kNcModeSetup;

  // A click runs the command as its menu entry would.
  frame.UpdateCommandUi();
  frame.ToolBar(kSetupBarId)->Click(32940);
  EXPECT_TRUE(frame.IsControlBarVisible(kCameraBarId));
}

// A grey button's status prompt ends with what enables it, as its menu
// entry's does; enabled, the button has its own prompt again. Simulate mode greys the buttons that
// set up the view, which Setup mode enables; the log window, active, greys
// the graphics view's buttons until a graphics view is active again.
TEST_F(ToolBarsTest, GreyButtonsSayWhatEnablesThem) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
  NcMainFrame& frame = Frame();
  struct Button {
    int bar;
    int command;
    std::string prompt;
  };
  const auto expect = [&frame](const std::vector<Button>& buttons, bool enabled, const std::string& reason) {
    frame.UpdateCommandUi();
    for (const Button& b : buttons) {
      const BarButtonState state = frame.ToolBar(b.bar)->ButtonState(b.command);
      EXPECT_EQ(state.enabled, enabled) << b.command;
      EXPECT_EQ(state.prompt, enabled ? b.prompt : b.prompt + ". " + reason) << b.command;
      // The menu entry of the command says the same.
      const CommandState entry = frame.GetCommandState(b.command);
      EXPECT_EQ(entry.enabled, enabled) << b.command;
      EXPECT_EQ(entry.prompt, state.prompt) << b.command;
    }
  };
  const std::vector<Button> viewSetup = {
      {kSetupBarId, kCmdFit, "Fit the view to the solids"},
      {kSetupBarId, kCmdCenter, "Center the view"},
      {kSetupBarId, kCmdOrientMode, "Pan and turn the view with the mouse"},
      {kSetupBarId, kCmdNewView, "Open another graphics view"},
      {kCameraBarId, 32830, "Isometric view from the front right"},
      {kCameraBarId, 32824, "Look at the front of the part"}};
  const std::vector<Button> inspection = {
      {kSimulationBarId, kCmdSection, "Cut the part open along a plane"},
      {kSimulationBarId, kCmdRemoveChips, "Remove the chips that are not joined to the picked piece"},
      {kSimulationBarId, kCmdCompareWithDesign, "Compare the part with the design part"},
      {kSetupBarId, kCmdZoomMode, "Zoom the view with the mouse"},
      {kSimulationBarId, kCmdResetView, "Show the view's image again"},
      {kSimulationBarId, kCmdRotateSolid, "Turn the solid image with the right mouse button"}};
  const std::string setupMode = "Only in Setup mode: Simulate > Setup (the cut starts over)";
  expect(viewSetup, true, setupMode);
  frame.ExecuteCommand(kCmdSimulateMode);
  expect(viewSetup, false, setupMode);
  expect(inspection, true, "");

  CloseLogFile();
  ncEngine.settings.LogFile = directory.File("run.out");
  WriteLogText("Error: Rapid material cut from CLID 11 to 12");
  frame.ExecuteCommand(kCmdViewErrorLog);
  ASSERT_NE(frame.LogDocument(), nullptr);
  expect(inspection, false, "Works on a graphics view: click one first");
  for (PlatformView* view : Document().Views())
    if (dynamic_cast<KolbraneView*>(view) != nullptr) view->Frame()->Activate();
  expect(inspection, true, "");
  CloseLogFile();
}

// No button is grey without saying what enables it, in any mode or run
// state: Start, Stop and Turbo in Setup mode, the mode buttons during a
// run, the machine's display buttons without a machine among them.
TEST_F(ToolBarsTest, NoGreyButtonIsSilent) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(WriteProgram("part.apt")), nullptr);
  NcMainFrame& frame = Frame();
  const auto prompt = [&frame](int bar, int command) { return frame.ToolBar(bar)->ButtonState(command).prompt; };
  const auto silentGreyButtons = [&frame](int bar, const auto& buttons) {
    std::vector<int> silent;
    for (const Button& button : buttons) {
      // Context help has no command in this program: nothing enables it.
      if (button.id == 57669) continue;
      const BarButtonState state = frame.ToolBar(bar)->ButtonState(button.id);
      if (!state.enabled && state.prompt == CommandPrompt(button.id)) silent.push_back(button.id);
    }
    return silent;
  };
  const struct {
    std::int16_t mode;
    std::uint8_t running;
  } states[] = {{kNcModeSetup, 0}, {kNcModeSimulation, 0}, {kNcModeSimulation, 1}, {kNcModePlayback, 0}};
  for (const auto& [mode, running] : states) {
    ncEngine.engineMode = mode;
    ncEngine.running = running;
    frame.UpdateCommandUi();
    const std::string state = "mode " + std::to_string(mode) + " running " + std::to_string(running);
    EXPECT_EQ(silentGreyButtons(kSimulationBarId, kSimulationButtons), std::vector<int>{}) << state;
    EXPECT_EQ(silentGreyButtons(kSetupBarId, kSetupButtons), std::vector<int>{}) << state;
    EXPECT_EQ(silentGreyButtons(kCameraBarId, kCameraButtons), std::vector<int>{}) << state;
    if (mode == kNcModeSimulation && running != 0)
      EXPECT_EQ(prompt(kSimulationBarId, kCmdSetupMode),
                "Switch to setup mode: stock, fixtures and toolpath in wire frame. Not while a run is going: Stop ends it");
  }
  ncEngine.running = 0;
  ncEngine.engineMode = kNcModeSetup;
  frame.UpdateCommandUi();
  const std::pair<int, std::string> setupPrompts[] = {
      {kCmdStart, "Start or continue the simulation. Not in Setup mode: Simulate > Simulate"},
      {kCmdStop, "Stop the simulation. Not in Setup mode: Simulate > Simulate"},
      {kCmdTurbo,
       "Simulate without redrawing the windows until the run stops. Only in Simulate mode: Simulate > Simulate"},
      {kCmdMachineWireframe,
       "Show the machine in wire frame. Works on the machine view: load a machine first (Machine > Load...)"}};
  for (const auto& [command, text] : setupPrompts) {
    EXPECT_EQ(prompt(kSimulationBarId, command), text) << command;
    EXPECT_EQ(frame.GetCommandState(command).prompt, text) << command;
  }
  // Simulate > Simulate is grey in playback too: what ends playback is said.
  ncEngine.engineMode = kNcModePlayback;
  frame.UpdateCommandUi();
  const std::pair<int, std::string> playbackPrompts[] = {
      {kCmdTurbo,
       "Simulate without redrawing the windows until the run stops. Not during playback: closing the Playback View "
       "ends it"},
      {kCmdWritePlayback, "Record the simulation in a playback file. Not during playback: closing the Playback View ends it"},
      {kCmdMeasure,
       "Measure points, distances, radii and thickness of the part. Not during playback: closing the Playback View "
       "ends it"},
      {kCmdSimulateMode,
       "Switch to simulation mode: the stock is cut as a solid. Not during playback: closing the Playback View "
       "ends it"}};
  for (const auto& [command, text] : playbackPrompts) {
    EXPECT_EQ(prompt(kSimulationBarId, command), text) << command;
    EXPECT_EQ(frame.GetCommandState(command).prompt, text) << command;
  }
  ncEngine.engineMode = kNcModeSetup;
}

// Records the order in which windows are shown.
class ShowOrder : public QObject {
 public:
  std::vector<QWidget*> shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
      shown.push_back(static_cast<QWidget*>(watched));
    return false;
  }
};

// The Camera palette, floating over the frame from the start, is shown
// after the frame: a window manager keeps it above the frame only then.
TEST_F(ToolBarsTest, TheCameraPaletteIsShownAfterTheFrame) {
  ShowOrder order;
  qApp->installEventFilter(&order);
  ASSERT_TRUE(Start());
  qApp->removeEventFilter(&order);
  QWidget* palette = &Frame().ToolBar(kCameraBarId)->Widget();
  QWidget* frame = &Frame().Window();
  ASSERT_TRUE(palette->isVisible());
  const auto first = [&order](QWidget* window) { return std::find(order.shown.begin(), order.shown.end(), window); };
  const auto last = [&order](QWidget* window) {
    return std::find(order.shown.rbegin(), order.shown.rend(), window).base() - 1;
  };
  ASSERT_NE(first(frame), order.shown.end());
  ASSERT_NE(first(palette), order.shown.end());
  EXPECT_GT(last(palette), first(frame));
}

TEST_F(ToolBarsTest, TheMachineTypeButtonShowsTheMachineInUse) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  for (const auto& [type, image] : {std::pair{kNcMachineVertical, 18}, {kNcMachineHorizontal, 13}, {kNcMachineVertical, 18}}) {
    ncEngine.machineTypeInUse = type;
    Frame().UpdateCommandUi();
    EXPECT_EQ(Frame().ToolBar(kSetupBarId)->ButtonState(kMachineTypeCommand).image, image) << type;
  }
}

TEST_F(ToolBarsTest, TheColourComboHoldsTheToolColoursAndSetsTheCutColour) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  NcMainFrame& frame = Frame();
  ASSERT_EQ(frame.ComboCount(kColorComboBox), 10);
  for (int i = 0; i < 10; ++i) {
    const std::uint32_t expected = i == 4 ? NcRgb(128, 128, 128) : ncEngine.cutColors[i];
    EXPECT_EQ(frame.ComboItemData(kColorComboBox, i), expected) << i;
  }
  EXPECT_EQ(frame.ComboSelection(kColorComboBox), 0);

  frame.SelectComboItem(kColorComboBox, 4);
  frame.ExecuteCommand(kColorComboBox);
  EXPECT_EQ(ncEngine.cutColorIndex, 5);

  // The engine's colour changes show in the box.
  SetCutColorIndex(8);
  EXPECT_EQ(frame.ComboSelection(kColorComboBox), 7);
  SetCutColorIndex(1);
}

// Records what an item drawing does.
class RecordingPainter : public ItemPainter {
 public:
  std::vector<std::string> calls;
  void FillSolidRect(const ItemRect& r, std::uint32_t rgb) override { calls.push_back("fill " + Text(r, rgb)); }
  void FrameRect(const ItemRect& r, std::uint32_t rgb) override { calls.push_back("frame " + Text(r, rgb)); }
  void TextOut(int x, int y, std::string_view text) override {
    calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(text));
  }

 private:
  static std::string Text(const ItemRect& r, std::uint32_t rgb) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d %06x", r.left, r.top, r.right, r.bottom, rgb);
    return buffer;
  }
};

TEST(ColorComboBox, DrawsTheSwatchTheNameAndTheSelectionFrame) {
  struct Case {
    unsigned action;
    unsigned state;
    std::vector<std::string> calls;
  } cases[] = {
      {kOdaDrawEntire, 0, {"fill 11,21,59,34 808080", "frame 11,21,59,34 000000", "text 64,21 [5]: Gray"}},
      {kOdaDrawEntire, kOdsSelected,
       {"fill 11,21,59,34 808080", "frame 11,21,59,34 000000", "text 64,21 [5]: Gray", "frame 10,20,210,35 000000"}},
      {kOdaSelect, kOdsSelected, {"frame 10,20,210,35 000000"}},
      {kOdaSelect, 0, {"frame 10,20,210,35 ffffff"}},
  };
  for (const Case& c : cases) {
    RecordingPainter painter;
    DrawItemStruct item;
    item.itemId = 4;
    item.action = c.action;
    item.state = c.state;
    item.rect = {10, 20, 210, 35};
    item.itemData = NcRgb(128, 128, 128);
    item.painter = &painter;
    ColorComboBox::DrawItem(item);
    EXPECT_EQ(painter.calls, c.calls) << c.action << " " << c.state;
  }
  EXPECT_EQ(ColorComboBox::MeasureItem(), 15);
}

}  // namespace
