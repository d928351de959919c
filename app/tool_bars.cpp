#include "app/tool_bars.h"

#include <iterator>
#include <vector>

#include "app/color_combo_box.h"
#include "app/goto_targets.h"
#include "app/machine_view.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "app/verification_view.h"
#include "engine/engine_state.h"
#include "platform/old_tool_bar.h"
#include "resources/bar_bitmaps.h"
#include "resources/string_table.h"

namespace {

constexpr int kGoToComboWidth = 150;
constexpr int kColorComboWidth = 175;
constexpr int kComboGap = 12;
constexpr int kComboFontPixels = 12;
constexpr int kHorizontalMachineImage = 13;  // the button's own image
constexpr int kVerticalMachineImage = 18;    // the extra image after the buttons'

constexpr std::uint32_t kFifthColor = NcRgb(128, 128, 128);

const std::vector<BarEntry> kSimulationVertical = {
    {kCmdSetupMode}, {kCmdSimulateMode}, {kCmdTurbo}, {0}, {kCmdStart}, {0}, {kCmdStop}, {0}, {kCmdWritePlayback},
    {0}, {kCmdRotateSolid}, {kCmdMoveLightSource}, {kCmdResetView}, {0}, {kCmdFlipSolid}, {kCmdTranslucent}, {0},
    {kCmdMeasure}, {0}, {kCmdSection}, {kCmdCompareWithDesign}, {kCmdRemoveChips}, {0}, {kCmdMachineWireframe},
    {kCmdMachineFlatShaded}, {kCmdMachineSmoothShaded}};

// The combo box sits between two narrow gaps after the first three buttons.
std::vector<BarEntry> SimulationHorizontal() {
  std::vector<BarEntry> entries(kSimulationVertical.begin(), kSimulationVertical.begin() + 3);
  entries.insert(entries.end(), {{0, kComboGap}, {0, kGoToComboWidth, kGoToComboBox}, {0, kComboGap}});
  entries.insert(entries.end(), kSimulationVertical.begin() + 4, kSimulationVertical.end());
  return entries;
}

const std::vector<BarEntry> kSetupVertical = {
    {kCmdFileOpen}, {57669}, {0}, {kCmdControlPanel}, {0}, {kCmdSelectMode}, {kCmdOrientMode}, {kCmdZoomMode}, {0},
    {0}, {kCmdZoomUp}, {kCmdZoomDown}, {0}, {kCmdCenter}, {kCmdFit}, {0}, {kCmdNewView}, {0}, {kCmdShowAxes},
    {kCmdCameraBar}, {kMachineTypeCommand}, {0}, {kCmdShowTool}, {0}, {kCmdToolWireFrame}, {kCmdToolSolid},
    {kCmdToolContinuous}, {0}};

// The colour combo box follows the buttons between two narrow gaps.
std::vector<BarEntry> SetupHorizontal() {
  std::vector<BarEntry> entries = kSetupVertical;
  entries.insert(entries.end(), {{0, kComboGap}, {0, kColorComboWidth, kColorComboBox}, {0, kComboGap}});
  return entries;
}

// Camera palette in rows: Isometric 1, Top, Isometric 2; Left, Front,
// Right; Isometric 3, Bottom, Isometric 4.
const std::vector<BarEntry> kCameraButtons = {{32830}, {32828}, {32831}, {32826}, {32824},
                                              {32827}, {32832}, {32829}, {32833}};

// A legacy bar with its two layouts and its combo box.
COldToolBar* CreateComboBar(PlatformMdiFrame& frame, int id, unsigned title, int bitmap, bool toolTips, int combo,
                            int comboWidth) {
  if (!frame.CreateControlBar(id, LookupString(title))) return nullptr;
  COldToolBar* bar = frame.ToolBar(id);
  if (bar == nullptr || !bar->LoadBitmap(bitmap)) return nullptr;
  bar->SetToolTips(toolTips);
  frame.AddBarComboBox(id, combo, comboWidth);
  frame.SetComboFont(combo, true, kComboFontPixels);
  return bar;
}

}  // namespace

bool SetupBar::Create(PlatformMdiFrame& frame, bool toolTips) {
  frame_ = &frame;
  COldToolBar* bar = CreateComboBar(frame, kSetupBarId, IDS_SETUP_BAR_TITLE, kSetupBarBitmap, toolTips,
                                    kColorComboBox, kColorComboWidth);
  if (bar == nullptr) return false;
  frame.SetComboOwnerDraw(kColorComboBox, ColorComboBox::MeasureItem(), &ColorComboBox::DrawItem);
  bar->SetButtons(SetupHorizontal(), kSetupVertical);
  bar->SetUpdateHook([this] { ShowMachineType(ncEngine.machineTypeInUse); });
  return true;
}

void SetupBar::FillColorCombo() {
  if (frame_ == nullptr) return;
  std::vector<std::uint32_t> colors(std::begin(ncEngine.cutColors), std::end(ncEngine.cutColors));
  colors[4] = kFifthColor;
  frame_->SetComboItemData(kColorComboBox, colors);
  frame_->SelectComboItem(kColorComboBox, 0);
}

void SetupBar::ShowMachineType(int type) {
  COldToolBar* bar = frame_ == nullptr ? nullptr : frame_->ToolBar(kSetupBarId);
  if (bar == nullptr) return;
  bar->SetButtonImage(kMachineTypeCommand, type == kNcMachineVertical ? kVerticalMachineImage : kHorizontalMachineImage);
}

bool SimulateBar::Create(PlatformMdiFrame& frame, bool toolTips) {
  COldToolBar* bar = CreateComboBar(frame, kSimulationBarId, IDS_SIMULATION_BAR_TITLE, kSimulationBarBitmap,
                                    toolTips, kGoToComboBox, kGoToComboWidth);
  if (bar == nullptr) return false;
  bar->SetButtons(SimulationHorizontal(), kSimulationVertical);
  return true;
}

bool CameraBar::Create(PlatformMdiFrame& frame) {
  frame_ = &frame;
  if (!frame.CreateControlBar(kCameraBarId, LookupString(IDS_CAMERA_BAR_TITLE))) return false;
  COldToolBar* bar = frame.ToolBar(kCameraBarId);
  if (bar == nullptr || !bar->LoadBitmap(kCameraBarBitmap)) return false;
  bar->SetDockable(false);
  bar->SetSizes(40, 38, 32, 30);
  bar->SetButtons(kCameraButtons, {});
  SetColumns(3);
  return true;
}

void CameraBar::SetColumns(int n) {
  columns_ = n;
  if (COldToolBar* bar = frame_ == nullptr ? nullptr : frame_->ToolBar(kCameraBarId)) bar->SetColumns(n);
}

void CameraBar::InvalidateButton(int n) {
  COldToolBar* bar = frame_ == nullptr ? nullptr : frame_->ToolBar(kCameraBarId);
  if (bar == nullptr || n < 0 || n >= static_cast<int>(kCameraButtons.size())) return;
  bar->InvalidateButton(kCameraButtons[static_cast<std::size_t>(n)].id);
}
