/*
 * Two pages of tool defaults driven by tables: each row of kTurnFields or kMillFields ties a
 * control number to a member of SystemDefaults and to a kind of quantity, which gives its range.
 * Load, DoDataExchange and Save walk the table, and the row index is also the index into the
 * page's array of values. The turning page keeps texts and parses them in Save; the milling page
 * keeps floats and adjusts height and diameter before storing. Ranges are checked in the exchange,
 * not in Save.
 */
#include "app/dialogs/tool_defaults_sheet.h"

#include <algorithm>

#include "app/dialogs/setting_text.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/messages.h"
#include "gcode/job_tool.h"
#include "platform/data_exchange.h"
#include "resources/string_table.h"

namespace {

// What a field holds, and so its range: lengths and limits from 0 to a
// length a machinist reads at a glance, angles a turn either way, axis
// components of either sign, the feed per minute up to a fast machine's.
enum class Quantity { kLength, kAngle, kComponent, kFeed };

// The setting is a pointer to member, applied to a whole record with ".*". A row that names no
// quantity is a length.
struct Field {
  int control;
  float SystemDefaults::*setting;
  Quantity quantity = Quantity::kLength;
};

using S = SystemDefaults;

// A new row needs an edit with the same control number in TurnLayout, and the array sizes here and
// in DefTurnDlg::texts_ must grow together, as the loops index texts_ up to the size of this
// table.
constexpr std::array<Field, 14> kTurnFields = {{{4131, &S::DiamondInscribedCircle},
                                                {4122, &S::DiamondNoseRad},
                                                {4128, &S::DiamondMountAngle, Quantity::kAngle},
                                                {4123, &S::DiamondNoseAngle, Quantity::kAngle},
                                                {4133, &S::CircleInscribedCircle},
                                                {4135, &S::SquareInscribedCircle},
                                                {4125, &S::SquareNoseRad},
                                                {4130, &S::SquareMountAngle, Quantity::kAngle},
                                                {4139, &S::TriangleInscribedCircle},
                                                {4127, &S::TriangleNoseRad},
                                                {4141, &S::TriangleMountAngle, Quantity::kAngle},
                                                {4124, &S::GrooveNoseRad},
                                                {4134, &S::GrooveWidth},
                                                {4138, &S::GrooveHeight}}};

constexpr std::array<Field, 14> kMillFields = {{{1049, &S::toolMinLength},
                                                {1050, &S::toolMaxLength},
                                                {2415, &S::toolMinDia},
                                                {1046, &S::toolAxisX, Quantity::kComponent},
                                                {1047, &S::toolAxisY, Quantity::kComponent},
                                                {1048, &S::toolAxisZ, Quantity::kComponent},
                                                {1076, &S::toolDia},
                                                {1039, &S::toolRadius},
                                                {1042, &S::toolHeight},
                                                {1043, &S::toolBeta, Quantity::kAngle},
                                                {1041, &S::toolAlpha, Quantity::kAngle},
                                                {1055, &S::toolElength},
                                                {1059, &S::toolFlength},
                                                {1051, &S::toolMaxFeed, Quantity::kFeed}}};

constexpr const char* kTurnFormat = "%-12.5f";
constexpr double kFastestFeed = 1000000.0;

// Lengths and axis components share the default branch, so both end at kLongestToolLength.
double MostValue(const Field& field) {
  switch (field.quantity) {
    case Quantity::kAngle: return 360.0;
    case Quantity::kFeed: return kFastestFeed;
    default: return kLongestToolLength;
  }
}

// Angles run from -360 to 360 and components are symmetric about zero as well; lengths and feeds
// start at 0.
double LeastValue(const Field& field) {
  return field.quantity == Quantity::kAngle || field.quantity == Quantity::kComponent ? -MostValue(field) : 0.0;
}
constexpr int kLabelWidth = 24;

DialogItem Setting(const char* label, int control) { return Row({Label(label, kLabelWidth), Edit(control, 12)}); }

DialogTemplate TurnLayout() {
  return {"Turn",
          {Group("Diamond", {Setting("Inscribed circle           diameter", 4131), Setting("Nose radius", 4122),
                             Setting("Mounting angle", 4128), Setting("Nose angle", 4123)}),
           Group("Circle", {Setting("Inscribed circle diameter", 4133)}),
           Group("Square", {Setting("Width", 4135), Setting("Nose radius", 4125), Setting("Mounting angle", 4130)}),
           Group("Triangle", {Setting("Inscribed circle          diameter", 4139), Setting("Nose radius", 4127),
                              Setting("Mounting angle", 4141)}),
           Group("Groove", {Setting("Nose radius", 4124), Setting("Width", 4134), Setting("Length", 4138)})}};
}

DialogTemplate MillLayout() {
  return {"Mill",
          {Group("Tool Limits", {Setting("Min length", 1049), Setting("Max length", 1050), Setting("Min diameter", 2415)}),
           Group("Default Axis",
                 {Row({Label("X :"), Edit(1046, 8), Label("Y :"), Edit(1047, 8), Label("Z :"), Edit(1048, 8)})}),
           Group("Apt 7 Parameters",
                 {Setting("Diameter", 1076), Setting("Corner radius", 1039), Setting("Height", 1042),
                  Setting("Side angle", 1043), Setting("Bottom angle", 1041), Setting("E-length", 1055),
                  Setting("F-length", 1059), Setting("Maximum feedrate", 1051)})}};
}

}  // namespace

DefTurnDlg::DefTurnDlg() : SettingsPage(TurnLayout()) { Load(); }

void DefTurnDlg::Load() {
  for (std::size_t i = 0; i < kTurnFields.size(); ++i)
    texts_[i] = FormatText(kTurnFormat, static_cast<double>(ncEngine.settings.*kTurnFields[i].setting));
}

void DefTurnDlg::DoDataExchange(DataExchange& dx) {
  for (std::size_t i = 0; i < kTurnFields.size(); ++i) {
    const Field& field = kTurnFields[i];
    // The text is transferred first, so that NumberText checks what was just read from the
    // control. For the mounting angle in control 4128 the limits are -360 and 360.
    dx.Text(field.control, texts_[i]);
    dx.NumberText(field.control, texts_[i], LeastValue(field), MostValue(field));
  }
}

void DefTurnDlg::Save() const {
  SystemDefaults s = ncEngine.settings;
  for (std::size_t i = 0; i < kTurnFields.size(); ++i) {
    double value = 0.0;
    // A text that cannot be read leaves its setting as it was. The range is not tested again here,
    // so a new way of filling texts_ must check it first.
    if (ReadSettingText(texts_[i], value)) s.*kTurnFields[i].setting = static_cast<float>(value);
  }
  NcStoreSettings(s);
}

DefMillDlg::DefMillDlg() : SettingsPage(MillLayout()) { Load(); }

void DefMillDlg::Load() {
  for (std::size_t i = 0; i < kMillFields.size(); ++i) values_[i] = ncEngine.settings.*kMillFields[i].setting;
}

void DefMillDlg::DoDataExchange(DataExchange& dx) {
  for (std::size_t i = 0; i < kMillFields.size(); ++i) {
    const Field& field = kMillFields[i];
    dx.Text(field.control, values_[i]);
    dx.MinMax(field.control, values_[i], LeastValue(field), MostValue(field));
  }
}

void DefMillDlg::Save() const {
  SystemDefaults s = ncEngine.settings;
  // The adjustments below work on a copy, so the page's own values stay as entered.
  std::array<float, 14> values = values_;
  // Finds a value by its setting, so the rules below do not depend on the row order. It returns a
  // reference into the copy, and assigning through it changes what is stored. Call it only with
  // settings listed in kMillFields, because any other falls through to the first value.
  const auto value = [&](float S::*setting) -> float& {
    for (std::size_t i = 0; i < kMillFields.size(); ++i)
      if (kMillFields[i].setting == setting) return values[i];
    return values[0];
  };
  float& height = value(&S::toolHeight);
  // With limits 1 and 10, a height of 0.5 is raised to 1 and one of 12 lowered to 10. The maximum
  // is applied last and wins if the limits cross: minimum 5, maximum 3 and height 4 give 5, then
  // 3.
  if (height < value(&S::toolMinLength)) height = value(&S::toolMinLength);
  if (height > value(&S::toolMaxLength)) height = value(&S::toolMaxLength);
  float& diameter = value(&S::toolDia);
  // A diameter of 0.2 with a minimum of 0.5 is stored as 0.5; a larger one is unchanged.
  diameter = std::max(diameter, value(&S::toolMinDia));
  for (std::size_t i = 0; i < kMillFields.size(); ++i) s.*kMillFields[i].setting = values[i];
  NcStoreSettings(s);
}

DefToolPropSheet::DefToolPropSheet() : PlatformPropertySheet(std::string(LookupString(IDS_TOOL_DEFAULTS))) {
  AddPage(turn_);
  AddPage(mill_);
}

// The sheet gives Apply no action of its own, so the button is hidden.
void DefToolPropSheet::OnInitSheet() { ShowButton(kDlgApplyNow, false); }

// The two tables share no setting, so neither page overwrites a field the other one edits.
void DefToolPropSheet::Save() const {
  turn_.Save();
  mill_.Save();
}
