/*
 * Three settings pages share one path: Load copies values from the engine and shell globals into
 * members, DoDataExchange moves them between members and controls, and Save writes them back. Each
 * Save starts from a fresh copy of ncEngine.settings, changes the fields whose entries qualify and
 * hands the whole record to NcStoreSettings, so an entry that fails its test silently leaves the
 * old value. The start-up directory choice and the multi-axis flag live outside that record and
 * take their own way. Control numbers tie the templates, the exchange and the browse buttons
 * together and must agree.
 */
#include "app/dialogs/system_defaults_pages.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "app/dialogs/directory_picker.h"
#include "app/dialogs/setting_text.h"
#include "app/open_file_filter.h"
#include "app/text_trim.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/messages.h"
#include "platform/data_exchange.h"
#include "settings/settings_store.h"

namespace {

constexpr int kLabelWidth = 22;
constexpr int kPathWidth = 32;
// Left-aligned in twelve places with four decimals: 0.005 becomes "0.0050" and six trailing
// blanks.
constexpr const char* kToleranceFormat = "%-12.4f";
constexpr const char* kSidesFormat = "%-7d";
// The largest value an std::int16_t setting can hold; MiscDefDlg checks its sizes against it
// before Save narrows them.
constexpr unsigned kLargestShort = 32767;

DialogItem Setting(const char* label, int control, int width = 12) {
  return Row({Label(label, kLabelWidth), Edit(control, width)});
}

DialogItem PathSetting(const char* label, int control, int browse) {
  return Row({Label(label, kLabelWidth), Edit(control, kPathWidth), Button(browse, "...")});
}

// Lower case, without any blank.
std::string ExtensionList(const std::string& text) {
  std::string list;
  // "APT; Cls" becomes "apt;cls". The cast to unsigned char is needed because std::tolower is
  // undefined for negative char values, which letters outside ASCII can have.
  for (const char c : TrimBlanks(text))
    if (c != ' ' && c != '\t') list += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return list;
}

// A cleared field leaves the setting alone, so a path or extension list can be replaced here but
// not emptied. A list of nothing but blanks comes out of ExtensionList empty and is dropped the
// same way.
void StoreText(std::string& setting, const std::string& text) {
  if (!text.empty()) setting = text;
}

// A tolerance text goes to its setting when it holds a number within the
// tolerances' bound.
void StoreTolerance(float& setting, const std::string& text) {
  double value = 0.0;
  // The bounds are tested on the double, before it is narrowed to float. A NaN fails both
  // comparisons and so never reaches the setting.
  if (ReadSettingText(text, value) && value >= kToleranceBound.lowest && value <= kToleranceBound.highest)
    setting = static_cast<float>(value);
}

}  // namespace

fileDefaultsDlg::fileDefaultsDlg()
    : SettingsPage(
          {"File",
           {Group("Start-up Directory",
                  {Radio(1096, "&Last Open Directory"),
                   Row({Radio(1097, "&Directory:"), Edit(1029, kPathWidth), Button(1159, "...")})}),
            PathSetting("Session file:", 4140, 1160), PathSetting("Gantrove:", 4141, 1161),
            PathSetting("Pelmora:", 4142, 1162),
            Group("File extensions", {Setting("APT CL ", 1078, 24), Setting("G Code", 1079, 24)}),
            Row({CheckBox(1108, "Always process "), Label("file at run time")})}}) {
  // Loading in the constructor body gives Save valid values even for a page that was never opened.
  // A virtual call from the base constructor would not reach this class's Load.
  Load();
  // The handlers capture this, so the page has to stay at its address while they are registered.
  On(1159, ControlEvent::kClicked, [this] { Browse(1029); });
  On(1161, ControlEvent::kClicked, [this] { Browse(4141); });
  On(1162, ControlEvent::kClicked, [this] { Browse(4142); });
}

void fileDefaultsDlg::Load() {
  const SystemDefaults& s = ncEngine.settings;
  // The member is the index of the radio button counted from control 1096, so a set UseLastDir
  // maps to 0, the first button.
  startDirectory_ = shellSettings.UseLastDir ? 0 : 1;
  directory_ = s.DefaultDir;
  logFile_ = s.LogFile;
  gantroveDir_ = s.GantroveDir;
  pelmoraDir_ = s.PelmoraDir;
  aptExtensions_ = s.AptExtensions;
  gcodeExtensions_ = s.GcodeExtensions;
  runTimeRead_ = s.RunTimeRead ? 1 : 0;
}

void fileDefaultsDlg::DoDataExchange(DataExchange& dx) {
  dx.Radio(1096, startDirectory_);
  dx.Text(1029, directory_);
  dx.Text(4140, logFile_);
  dx.Text(4141, gantroveDir_);
  dx.Text(4142, pelmoraDir_);
  dx.Text(1078, aptExtensions_);
  dx.Text(1079, gcodeExtensions_);
  dx.Check(1108, runTimeRead_);
}

// Changes the text of the control and not the member behind it, which follows at the next
// DoDataExchange. When the picker returns no directory the field keeps its text.
void fileDefaultsDlg::Browse(int field) {
  if (const auto directory = DirectoryPickerDlg().DoModal()) SetItemText(field, *directory);
}

void fileDefaultsDlg::Save() const {
  SystemDefaults s = ncEngine.settings;
  shellSettings.UseLastDir = startDirectory_ == 0 ? 1 : 0;
  StoreText(s.DefaultDir, directory_);
  StoreText(s.LogFile, logFile_);
  StoreText(s.GantroveDir, gantroveDir_);
  StoreText(s.PelmoraDir, pelmoraDir_);
  StoreText(s.AptExtensions, ExtensionList(aptExtensions_));
  StoreText(s.GcodeExtensions, ExtensionList(gcodeExtensions_));
  s.RunTimeRead = runTimeRead_ != 0 ? 1 : 0;
  NcStoreSettings(s);
  // Takes no argument, so it can see the new extension lists only after NcStoreSettings has been
  // given them.
  BuildOpenFileFilter();
}

GraphicsDefDlg::GraphicsDefDlg()
    : SettingsPage(
          {"Graphics",
           {Group("Graphics Mode", {Radio(1069, "8  Bit (256) colors"), Radio(1070, "24 Bit (65K) colors")}),
            Group("Machine type", {Radio(1082, "Horizontal", kStyleGroupStart), Radio(1083, "Vertical")}),
            Group("Optimizations", {CheckBox(1110, "Optimize for small moves")}),
            Group("Tolerances for", {Setting("Circular interpolation", 1077), Setting("Form tools", 1062),
                                     Setting("Turn tools", 1065), Setting("Gamma correction", 1067),
                                     Setting("Design part comparison ", 1060), Setting("Turning sides", 4143)})}}) {
  Load();
}

void GraphicsDefDlg::Load() {
  const SystemDefaults& s = ncEngine.settings;
  colorMode_ = s.ColorMode >= 1 ? 1 : 0;
  // Any stored value is folded onto one of two choices. The member serves both as radio index and
  // as machine constant, so the two constants have to match the button order, horizontal first.
  machineType_ = s.MachineType >= kNcMachineVertical ? kNcMachineVertical : kNcMachineHorizontal;
  optimizeSmallMoves_ = s.OptmzSmallMove == 1 ? 1 : 0;
  circularTolerance_ = FormatText(kToleranceFormat, static_cast<double>(s.CircInterpTolr));
  formTolerance_ = FormatText(kToleranceFormat, static_cast<double>(s.FormToolTolr));
  turnTolerance_ = FormatText(kToleranceFormat, static_cast<double>(s.TurnToolTolr));
  gamma_ = FormatText(kToleranceFormat, static_cast<double>(s.GammaTolr));
  comparisonTolerance_ = FormatText(kToleranceFormat, static_cast<double>(s.CompTolr));
  turningSides_ = FormatText(kSidesFormat, static_cast<int>(s.TurnRevSides));
}

void GraphicsDefDlg::DoDataExchange(DataExchange& dx) {
  dx.Radio(1069, colorMode_);
  dx.Radio(1082, machineType_);
  dx.Check(1110, optimizeSmallMoves_);
  dx.Text(1077, circularTolerance_);
  dx.Text(1062, formTolerance_);
  dx.Text(1065, turnTolerance_);
  dx.Text(1067, gamma_);
  dx.Text(1060, comparisonTolerance_);
  dx.Text(4143, turningSides_);
}

// The colour mode is not part of this record update; Is24BitSelected reports that choice to the
// caller.
void GraphicsDefDlg::Save() const {
  SystemDefaults s = ncEngine.settings;
  s.MachineType = machineType_ == kNcMachineVertical ? kNcMachineVertical : kNcMachineHorizontal;
  s.OptmzSmallMove = optimizeSmallMoves_ != 0 ? 1 : 0;
  StoreTolerance(s.CircInterpTolr, circularTolerance_);
  StoreTolerance(s.FormToolTolr, formTolerance_);
  StoreTolerance(s.TurnToolTolr, turnTolerance_);
  StoreTolerance(s.GammaTolr, gamma_);
  StoreTolerance(s.CompTolr, comparisonTolerance_);
  double sides = 0.0;
  // The range test comes before the cast, since converting a double outside the integer's range is
  // undefined. The cast drops a fraction: an accepted 36.7 is stored as 36.
  if (ReadSettingText(turningSides_, sides) && sides >= kTurnRevSidesBound.lowest &&
      sides <= kTurnRevSidesBound.highest)
    s.TurnRevSides = static_cast<std::int32_t>(sides);
  NcStoreSettings(s);
}

MiscDefDlg::MiscDefDlg()
    : SettingsPage(
          {"Misc",
           {Group("Dimensions", {Setting("Select radius", 2413), Setting("Marker radius", 2414),
                                 Setting("Origin axes length", 2420), Setting("Corner axes length", 1052),
                                 Setting("Rotate window size", 1071), Setting("Bounding box offset", 1094),
                                 Setting("Fit fraction", 1074), Setting("Turning cutter thickness", 1142),
                                 Setting("Holder thickness", 1075)}),
            Group("Other", {CheckBox(1054, "Beep"), CheckBox(1141, "MultiAxis")})}}) {
  Load();
}

void MiscDefDlg::Load() {
  const SystemDefaults& s = ncEngine.settings;
  // Going through 16 unsigned bits keeps a negative stored value from turning into a huge one: -1
  // becomes 65535, not 4294967295. The exchange still refuses it as above 32767.
  const auto size = [](std::int16_t value) { return static_cast<unsigned>(static_cast<std::uint16_t>(value)); };
  selectRadius_ = size(s.SelectRadius);
  markerRadius_ = size(s.MarkerRadius);
  originAxesLength_ = s.OriginAxesLength;
  cornerAxesLength_ = size(s.CornerAxesLength);
  windowRotateSize_ = size(s.WindowRotateSize);
  bboxOffset_ = s.BboxOffset;
  fitFraction_ = s.FitFraction;
  cutterThickness_ = s.CutterThick;
  holderThickness_ = s.HolderThick;
  beep_ = s.Beep != 0 ? 1 : 0;
  multiAxis_ = ncEngine.multiAxis != 0 ? 1 : 0;
}

void MiscDefDlg::DoDataExchange(DataExchange& dx) {
  // The sizes are kept in 16 bits: larger ones are refused, never cut.
  const auto size = [&dx](int id, unsigned& value) {
    dx.Text(id, value);
    // MinMax takes ints, and a large unsigned value could turn negative in the cast. Capping at
    // 32768 keeps it just outside the range: 4000000000 is checked as 32768 and refused, while 500
    // is checked as itself.
    dx.MinMax(id, static_cast<int>(std::min(value, kLargestShort + 1)), 0, static_cast<int>(kLargestShort));
  };
  size(2413, selectRadius_);
  size(2414, markerRadius_);
  dx.Text(2420, originAxesLength_);
  size(1052, cornerAxesLength_);
  size(1071, windowRotateSize_);
  dx.Text(1094, bboxOffset_);
  dx.Text(1074, fitFraction_);
  dx.Text(1142, cutterThickness_);
  dx.Text(1075, holderThickness_);
  dx.Check(1054, beep_);
  dx.Check(1141, multiAxis_);
}

void MiscDefDlg::Save() const {
  SystemDefaults s = ncEngine.settings;
  // The exchange admits 0 for the sizes, but each setting has its own least useful value here. A
  // marker radius of 1 or a rotate window size of 10 keeps the old setting; 2 and 11 are stored.
  if (selectRadius_ != 0) s.SelectRadius = static_cast<std::int16_t>(selectRadius_);
  if (markerRadius_ > 1) s.MarkerRadius = static_cast<std::int16_t>(markerRadius_);
  if (originAxesLength_ > 0) s.OriginAxesLength = originAxesLength_;
  if (cornerAxesLength_ > 1) s.CornerAxesLength = static_cast<std::int16_t>(cornerAxesLength_);
  if (windowRotateSize_ > 10) s.WindowRotateSize = static_cast<std::int16_t>(windowRotateSize_);
  if (bboxOffset_ >= 0) s.BboxOffset = bboxOffset_;
  if (fitFraction_ > 0 && fitFraction_ <= 1) s.FitFraction = fitFraction_;
  if (cutterThickness_ > 0) s.CutterThick = cutterThickness_;
  if (holderThickness_ >= 0) s.HolderThick = holderThickness_;
  s.Beep = beep_ != 0 ? 1 : 0;
  NcStoreSettings(s);
  // Load reads this flag from ncEngine.multiAxis rather than from the settings record, so
  // NcStoreSettings does not cover it.
  NcSetOption(NcOption::kMultiAxis, multiAxis_ != 0);
}
