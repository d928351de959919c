/*
 * Turns clicks, edits left and knob releases into calls on an AxisJog, then shows what its axis
 * records hold, so the window keeps no axis values of its own. The jog lives from OnInitDialog to
 * Close; outside that RowCount() is 0, the guard that makes the row and knob handlers return
 * early. current_ is the row that the info group, the knob and Reset serve, and reading a row
 * makes it current. The functions at the end own the single open panel and keep it alive while it
 * closes itself.
 */
#include "machine/dialogs/axis_control_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "machine/dialogs/rotary_ctl.h"
#include "engine/messages.h"
#include "foundation/decimal_number.h"
#include "machine/machine.h"
#include "machine/machine_axis.h"
#include "machine/machine_setup.h"
#include "platform/desktop_services.h"
#include "resources/string_table.h"

namespace {

constexpr int kKnobSize = 100;

// The ids of row 1's controls less one, by the id of row 0's.
int AddedRowBase(int firstRowId) {
  // The bases lie 10 apart, so rows 1 to 8 of one control never reach the next one's ids: GO in
  // row 2 is 10019 + 2 = 10021.
  switch (firstRowId) {
    case AxisControlPanel::kName: return 9999;
    case AxisControlPanel::kBegin: return 10009;
    case AxisControlPanel::kGo: return 10019;
    case AxisControlPanel::kEnd: return 10029;
    case AxisControlPanel::kPosition: return 10039;
    default: return 10049;
  }
}

// Walks the machine's list directly because the layout needs the count before the jog exists; 0
// without a machine.
int AxisCountOf(const MachineSetup& setup) {
  int count = 0;
  if (setup.machine) {
    for (ListNode* node = setup.machine->axes.head; node; node = node->next) ++count;
  }
  return count;
}

DialogTemplate PanelLayout(int rows) {
  using Panel = AxisControlPanel;
  std::vector<DialogItem> items{Row({Label("Axis", 6), Label({}, 35), Label("Position", 9), Label("Step", 7)})};
  // The rows fixed here must cover every row that RowCount() later allows, since OnInitDialog
  // writes to their controls.
  for (int row = 0; row < rows; ++row) {
    items.push_back(Row({Label({}, 6, Panel::RowControl(Panel::kName, row)),
                         Button(Panel::RowControl(Panel::kBegin, row), "BEGIN"),
                         Button(Panel::RowControl(Panel::kGo, row), "GO"),
                         Button(Panel::RowControl(Panel::kEnd, row), "END"),
                         Edit(Panel::RowControl(Panel::kPosition, row), 9),
                         Edit(Panel::RowControl(Panel::kStep, row), 7)}));
  }
  DialogItem info = Group("Axis Info", {Row({Label("Axis type", 14), Label({}, 8, Panel::kAxisType)}),
                                        Row({Label("Max travel limit", 14), Edit(Panel::kMaxTravel, 9, kStyleReadOnly)}),
                                        Row({Label("Min travel limit", 14), Edit(Panel::kMinTravel, 9, kStyleReadOnly)})});
  info.id = Panel::kInfoGroup;
  items.push_back(Row({info, CustomControl(Panel::kKnob, "Rotary", kKnobSize, kKnobSize),
                       Group({}, {Button(Panel::kReset, "&Reset"), Button(Panel::kResetAll, "Reset &all"),
                                  Button(Panel::kClose, "&Close")})}));
  return {"Axis control panel", std::move(items)};
}

// A whole entry that is a finite decimal number a float can hold.
bool ReadNumber(const std::string& text, float& value) {
  // A blank text gives npos, which min turns into the text's length, so the pointer lands on the
  // terminator and not past it.
  const std::size_t start = std::min(text.find_first_not_of(" \t"), text.size());
  const char* end = nullptr;
  double number = 0;
  if (!ReadLeadingDecimal(text.c_str() + start, number, &end) || !FitsFloat(number)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Set before the tail is checked, so "12abc" leaves 12 in value and still returns false; callers
  // may use value only on true.
  value = static_cast<float>(number);
  return *end == '\0';
}

// Six significant digits without trailing zeros: 10.0 shows as 10 and 1234.5678 as 1234.57.
std::string Shown(float value) { return FormatText("%.6g", value); }

}  // namespace

int AxisControlPanel::RowControl(int firstRowId, int row) {
  return row == 0 ? firstRowId : AddedRowBase(firstRowId) + row;
}

// The base class is built before the members, so the layout has to take its row count from the
// parameter and not from setup_ or jog_.
AxisControlPanel::AxisControlPanel(MachineSetup& setup, std::function<void()> redraw)
    : PlatformDialog(PanelLayout(std::min(AxisCountOf(setup), kMaxRows))),
      setup_(setup),
      redraw_(std::move(redraw)) {
  // The layout names the class "Rotary", so it is registered before Create is called.
  CRotaryCtl::RegisterClass();
  // Handlers are bound for all nine rows whatever the machine has; ApplyAction and ReadRow turn
  // away a row without an axis.
  for (int row = 0; row < kMaxRows; ++row) {
    On(RowControl(kBegin, row), ControlEvent::kClicked, [this, row] { ApplyAction(row, JogAction::kBegin); });
    On(RowControl(kGo, row), ControlEvent::kClicked, [this, row] { ApplyAction(row, JogAction::kGo); });
    On(RowControl(kEnd, row), ControlEvent::kClicked, [this, row] { ApplyAction(row, JogAction::kEnd); });
    On(RowControl(kPosition, row), ControlEvent::kKillFocus, [this, row] { ReadRow(row); });
    On(RowControl(kStep, row), ControlEvent::kKillFocus, [this, row] { ReadRow(row); });
  }
  // current_ is read when the button is clicked, not when the handler is bound, so Reset follows
  // the selection.
  On(kReset, ControlEvent::kClicked, [this] { ApplyAction(current_, JogAction::kReset); });
  On(kResetAll, ControlEvent::kClicked, [this] { ResetAll(); });
  On(kKnob, ControlEvent::kScrolled, [this] { OnKnobReleased(); });
}

AxisControlPanel::~AxisControlPanel() = default;

int AxisControlPanel::RowCount() const { return jog_ ? std::min(jog_->AxisCount(), kMaxRows) : 0; }

bool AxisControlPanel::OnInitDialog() {
  jog_ = std::make_unique<AxisJog>(setup_);
  // The range goes first, because SelectAxis below ends by setting a knob position within it.
  SetScrollRange(kKnob, kKnobLow, kKnobHigh);
  for (int row = 0; row < RowCount(); ++row) {
    SetItemText(RowControl(kName, row), jog_->Axis(row).name.Text());
    ShowRow(row);
  }
  SelectAxis(0);
  return true;
}

// The axes go home and are drawn while the jog still exists. It is dropped before the window, so
// an edit that loses focus during DestroyWindow finds RowCount() 0 and reads nothing. The closed
// handler comes last, as it changes who owns this panel.
void AxisControlPanel::Close() {
  if (jog_) {
    jog_->ResetAll();
    Redraw();
    jog_.reset();
  }
  DestroyWindow();
  if (closed_) closed_();
}

// The Close button has no handler in the constructor; it and Escape reach Close() through these
// two overrides.
void AxisControlPanel::OnOK() { Close(); }

void AxisControlPanel::OnCancel() { Close(); }

void AxisControlPanel::ApplyAction(int row, JogAction action) {
  if (row >= RowCount()) return;
  // Takes in what is typed even if the edit has not been left, and makes the row current so that
  // SyncKnob below shows the right axis.
  ReadRow(row);
  // A beep here means that nothing moved, so no redraw is needed; ReadRow has already refreshed
  // the row.
  if (Sound(jog_->Apply(row, action))) return;
  ShowRow(row);
  SyncKnob();
  Redraw();
}

void AxisControlPanel::ResetAll() {
  if (!jog_) return;
  jog_->ResetAll();
  for (int row = 0; row < RowCount(); ++row) ShowRow(row);
  SyncKnob();
  Redraw();
}

// The knob is synchronised whether or not the move was accepted: after a refusal this puts the dot
// back to where the axis really is.
void AxisControlPanel::OnKnobReleased() {
  if (current_ >= RowCount()) return;
  if (!Sound(jog_->MoveToKnob(current_, LastScrollThumb(kKnob)))) {
    ShowRow(current_);
    Redraw();
  }
  SyncKnob();
}

// The two edits are read independently, so a bad position does not stop a good step from being
// entered. ShowRow then writes back what the jog holds: with a travel of -8..8, a typed 20 becomes
// 8, and "abc" gives way to the previous target.
void AxisControlPanel::ReadRow(int row) {
  if (row >= RowCount()) return;
  SelectAxis(row);
  float value = 0;
  if (ReadNumber(ItemText(RowControl(kPosition, row)), value)) {
    Sound(jog_->EnterTarget(row, value));
  } else {
    PlatformBeep();
  }
  if (ReadNumber(ItemText(RowControl(kStep, row)), value)) {
    Sound(jog_->EnterStep(row, value));
  } else {
    PlatformBeep();
  }
  ShowRow(row);
}

// On a machine without axes current_ is 0 and RowCount() is 0 too, so both calls return without
// touching the jog.
void AxisControlPanel::SelectAxis(int row) {
  current_ = row;
  ShowInfo();
  SyncKnob();
}

// Shows the target, not where the axis now stands. There is no range check: callers pass a row
// below RowCount().
void AxisControlPanel::ShowRow(int row) {
  const AxisPanelRecord& axis = jog_->Axis(row);
  SetItemText(RowControl(kPosition, row), Shown(axis.target));
  SetItemText(RowControl(kStep, row), Shown(axis.step));
}

void AxisControlPanel::ShowInfo() {
  if (current_ >= RowCount()) return;
  const AxisPanelRecord& axis = jog_->Axis(current_);
  SetItemText(kAxisType, NcText(axis.kind == MachineAxis::kRotary ? IDS_AXIS_TYPE_ROTARY : IDS_AXIS_TYPE_LINEAR));
  SetItemText(kMaxTravel, Shown(axis.maxTravel));
  SetItemText(kMinTravel, Shown(axis.minTravel));
}

// Places the dot by the axis's share of its travel: -4 in -8..8 is a quarter of the way, so 25 on
// the knob.
void AxisControlPanel::SyncKnob() {
  if (current_ >= RowCount()) return;
  const AxisPanelRecord& axis = jog_->Axis(current_);
  SetScrollPos(kKnob, KnobValueOfPosition(axis.position, axis.minTravel, axis.maxTravel));
}

void AxisControlPanel::Redraw() {
  if (redraw_) redraw_();
}

bool AxisControlPanel::Sound(JogBeep beep) {
  if (beep == JogBeep::kNone) return false;
  PlatformBeep();
  return true;
}

namespace {

// The open panel, and the last one closed, kept until the next closes so
// that a panel closing itself outlives its own handler.
std::unique_ptr<AxisControlPanel> openPanel;
std::unique_ptr<AxisControlPanel> closedPanel;

}  // namespace

bool OpenAxisControlPanel(PlatformMdiFrame& frame, MachineSetup& setup, std::function<void()> redraw) {
  if (!setup.machine || AxisControlPanelShown()) return false;
  // Frees the panel closed before, and sets aside one that is still held here but has no window.
  closedPanel = std::move(openPanel);
  openPanel = std::make_unique<AxisControlPanel>(setup, std::move(redraw));
  // Runs inside the panel's own Close(), so the panel is moved and not deleted.
  openPanel->SetClosedHandler([] { closedPanel = std::move(openPanel); });
  return openPanel->Create(frame);
}

AxisControlPanel* AxisControlPanelShown() { return openPanel && openPanel->HasWindow() ? openPanel.get() : nullptr; }

// Close() empties openPanel through the closed handler; the pointer stays good meanwhile because
// closedPanel then owns the panel.
void CloseAxisControlPanel() {
  if (AxisControlPanel* panel = AxisControlPanelShown()) panel->Close();
}
