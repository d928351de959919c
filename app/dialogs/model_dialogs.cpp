/*
 * Moves typed numbers between dialog fields and the pending values of the engine or of
 * ncModelPlacement. The box and cylinder dialogs share one path: load from the engine, edit, store
 * back, then ask whether the stored values make a solid; each supplies only the steps that differ.
 * The rotate and translate dialogs store their values in ncModelPlacement before calling an apply
 * function, because those functions take no arguments. The scale dialog only leaves its factor
 * there when it ends with OK.
 */
#include "app/dialogs/model_dialogs.h"

#include <algorithm>
#include <charconv>

#include "app/app_message.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "platform/data_exchange.h"
#include "verify/solids/model_placement.h"
#include "verify/solids/stock_commands.h"
#include "verify/solids/toolpath_stock_fit.h"
#include "verify/view/view_drawing.h"

namespace {

constexpr int kIdApply = 1028;
constexpr int kIdModify = 4166;
constexpr int kIdFitToToolpath = 2100;

// Box.
constexpr int kIdBoxCorners[6] = {2103, 2105, 2107, 2104, 2106, 2108};
constexpr int kIdBoxOffset = 2110;
// Cylinder: axis point 1, axis point 2, diameter.
constexpr int kIdCylinderValues[7] = {1019, 1020, 1021, 1022, 1023, 1024, 1025};
// The largest cylinder diameter, and box offset.
constexpr double kLargestDiameter = 50000;
// Scale.
constexpr int kIdScaleFactor = 1084;
// The three scale radios have consecutive ids, 1085 to 1087, so a choice from 0 to 2 is added to
// this one; the same number indexes kScaleTexts.
constexpr int kIdInchToMm = 1085;
constexpr int kScaleOther = 2;
// One inch is 25.4 mm.
constexpr const char* kScaleTexts[3] = {"25.4", "0.03937008", "1.0"};
// Rotate.
constexpr int kIdAngle = 4103;
constexpr int kIdAxisX = 4108;
constexpr char kAxisLetters[3] = {'x', 'y', 'z'};
// Translate.
constexpr int kIdOffsets[3] = {4009, 4011, 4013};

// ids must point at three ids in the order X, Y, Z. Callers pass an array plus 3 for a second
// point, so kIdBoxCorners + 3 gives 2104, 2106 and 2108.
DialogItem XyzRow(const char* label, const int* ids) {
  return Row({Label(label, 14), Label("X"), Edit(ids[0], 9), Label("Y"), Edit(ids[1], 9), Label("Z"), Edit(ids[2], 9)});
}

// A dialog that asks for "Apply" has to connect kIdApply itself; the row only lays the button out.
DialogItem EndRow(bool apply) {
  std::vector<DialogItem> items{Button(kDlgOk, "OK", kStyleDefault)};
  if (apply) items.push_back(Button(kIdApply, "Apply"));
  items.push_back(Button(kDlgCancel, "Cancel"));
  return Row(std::move(items));
}

DialogItem OkModifyCancelRow() {
  return Row({Button(kDlgOk, "OK", kStyleDefault), Button(kIdModify, "Modify"), Button(kDlgCancel, "Cancel")});
}

// The text as a number; 0 for a text that is none.
float TextNumber(const std::string& text) {
  // std::from_chars skips no leading blanks, so they are stepped over here. It stops at the first
  // character that does not fit, so "25.4 mm" still gives 25.4.
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return 0;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  return error == std::errc{} ? value : 0;
}

}  // namespace

StockSolidDlg::StockSolidDlg(DialogTemplate layout, bool offerModify)
    : PlatformDialog(std::move(layout)), offerModify_(offerModify) {
  // The flag is set before the values are tried. If they are refused it stays set while the dialog
  // is open, which does no harm because OnOK and OnCancel both clear it.
  On(kIdModify, ControlEvent::kClicked, [this] {
    modify_ = true;
    EndWithValues();
  });
  // The fields are stored first because LoadFromEngine then overwrites all of them; an edit that
  // had not reached the engine would be lost. When the fields cannot be read, nothing is fitted or
  // redrawn.
  On(kIdFitToToolpath, ControlEvent::kClicked, [this] {
    if (!StoreValues()) return;
    FitToToolpath();
    RedrawAllWindows();
    LoadFromEngine();
    UpdateData(false);
  });
}

// The members are loaded before the base call because no UpdateData(false) follows it to show
// them. The buttons are enabled or disabled after it, once the dialog is set up.
bool StockSolidDlg::OnInitDialog() {
  LoadFromEngine();
  PlatformDialog::OnInitDialog();
  EnableItem(kIdFitToToolpath, !ncEngine.runTimeRead);
  EnableItem(kIdModify, offerModify_);
  return true;
}

// The engine is written only after the whole exchange has succeeded, so a field that fails its
// check leaves the engine's values as they were.
bool StockSolidDlg::StoreValues() {
  if (!UpdateData(true)) return false;
  StoreInEngine();
  return true;
}

// Refusal takes no values and judges what the engine holds, so storing has to come first. Refused
// values stay stored while the user corrects the fields.
void StockSolidDlg::EndWithValues() {
  if (!StoreValues()) return;
  if (const std::string refusal = Refusal(); !refusal.empty()) {
    ShowAppMessage(refusal, kMbIconExclamation);
    return;
  }
  EndDialog(kDlgOk);
}

void StockSolidDlg::OnOK() {
  modify_ = false;
  EndWithValues();
}

void StockSolidDlg::OnCancel() {
  modify_ = false;
  PlatformDialog::OnCancel();
}

CreateBoxDlg::CreateBoxDlg(int, bool modify)
    : StockSolidDlg({"Create Box",
                     {XyzRow("Corner 1 :", kIdBoxCorners), XyzRow("Corner 2 :", kIdBoxCorners + 3),
                      Row({Label("Offset :", 14), Edit(kIdBoxOffset, 9), Button(kIdFitToToolpath, "Use &Bounding Box")}),
                      OkModifyCancelRow()}},
                    modify) {}

// corners_ runs X, Y, Z of corner 1 and then of corner 2, matching kIdBoxCorners: corners_[3]
// belongs to field 2104. The range check follows the transfer of the offset because it looks at
// the value just read.
void CreateBoxDlg::DoDataExchange(DataExchange& dx) {
  for (int i = 0; i < 6; ++i) dx.Text(kIdBoxCorners[i], corners_[i]);
  dx.Text(kIdBoxOffset, offset_);
  dx.MinMax(kIdBoxOffset, offset_, 0.0, kLargestDiameter);
}

void CreateBoxDlg::LoadFromEngine() {
  std::copy(ncEngine.boxCorners, ncEngine.boxCorners + 6, corners_);
  offset_ = ncEngine.settings.BboxOffset;
}

void CreateBoxDlg::StoreInEngine() {
  NcSetBoxCorners(corners_);
  // NcStoreSettings takes the complete settings, so a copy of the current ones is changed in this
  // one value and the rest go back as they were.
  SystemDefaults settings = ncEngine.settings;
  settings.BboxOffset = offset_;
  NcStoreSettings(settings);
}

void CreateBoxDlg::FitToToolpath() { FitBoxToToolpath(); }

std::string CreateBoxDlg::Refusal() const { return BoxRefusal(); }

// Both parameters are ignored. The shared button row still contains "Modify", but the false passed
// on makes OnInitDialog disable it.
CreateCylinderDlg::CreateCylinderDlg(int, bool)
    : StockSolidDlg({"Create Cylinder",
                     {XyzRow("Axis point 1 :", kIdCylinderValues), XyzRow("Axis point 2 :", kIdCylinderValues + 3),
                      Row({Label("Diameter :", 14), Edit(kIdCylinderValues[6], 9),
                           Button(kIdFitToToolpath, "Bounding cylinder")}),
                      OkModifyCancelRow()}},
                    false) {}

void CreateCylinderDlg::DoDataExchange(DataExchange& dx) {
  for (int i = 0; i < 7; ++i) dx.Text(kIdCylinderValues[i], values_[i]);
  dx.MinMax(kIdCylinderValues[6], values_[6], 0.0, kLargestDiameter);
}

void CreateCylinderDlg::LoadFromEngine() {
  std::copy(ncEngine.cylinderValues, ncEngine.cylinderValues + 7, values_);
}

void CreateCylinderDlg::StoreInEngine() {
  NcSetCylinderValues(values_);
}

void CreateCylinderDlg::FitToToolpath() { FitCylinderToToolpath(); }

std::string CreateCylinderDlg::Refusal() const { return CylinderRefusal(); }

ScaleDlg::ScaleDlg()
    : PlatformDialog({"Scale",
                      {Radio(kIdInchToMm, "Inch to mm"), Radio(kIdInchToMm + 1, "mm to Inch"),
                       Radio(kIdInchToMm + 2, "other"),
                       Row({Label("Scale factor:"), Edit(kIdScaleFactor, 12)}), OkCancelRow()}}) {
  for (int choice = 0; choice < 3; ++choice)
    On(kIdInchToMm + choice, ControlEvent::kClicked, [this, choice] { Choose(choice); });
  // Typing a factor moves the choice to "other". The radio and choice_ are set directly instead of
  // through UpdateData(false), which would write the old factor_ over the text being typed.
  On(kIdScaleFactor, ControlEvent::kChanged, [this] {
    if (IsButtonChecked(kIdInchToMm + kScaleOther)) return;
    CheckButton(kIdInchToMm + kScaleOther, 1);
    choice_ = kScaleOther;
  });
}

// Choice 0 puts "25.4" into the factor field and choice 1 "0.03937008"; UpdateData(false) shows
// the text and the radio together.
void ScaleDlg::Choose(int choice) {
  choice_ = choice;
  factor_ = kScaleTexts[choice];
  UpdateData(false);
}

// Each opening starts at "other" with the factor "1.0", which leaves sizes unchanged, whatever was
// chosen before.
bool ScaleDlg::OnInitDialog() {
  choice_ = kScaleOther;
  factor_ = kScaleTexts[kScaleOther];
  return PlatformDialog::OnInitDialog();
}

void ScaleDlg::DoDataExchange(DataExchange& dx) {
  dx.Radio(kIdInchToMm, choice_);
  dx.Text(kIdScaleFactor, factor_);
}

void ScaleDlg::OnOK() {
  if (!UpdateData(true)) return;
  ncModelPlacement.scaleFactor = TextNumber(factor_);
  EndDialog(kDlgOk);
}

RotateDlg::RotateDlg()
    : PlatformDialog({"Rotate",
                      {Group("Axis", {Row({Radio(kIdAxisX, "X"), Radio(kIdAxisX + 1, "Y"), Radio(kIdAxisX + 2, "Z")})}),
                       Row({Label("Angle:"), Edit(kIdAngle, 10)}), EndRow(true)}}),
      angle_(ncModelPlacement.typedAngle) {
  // Matches axis_, which starts at 0, so the engine's axis and the checked radio agree from the
  // start. The angle, in contrast, is the one typed last.
  ncModelPlacement.typedAxis = 'x';
  // A click stores the axis at once, without waiting for Apply or OK.
  for (int axis = 0; axis < 3; ++axis)
    On(kIdAxisX + axis, ControlEvent::kClicked, [axis] { ncModelPlacement.typedAxis = kAxisLetters[axis]; });
  On(kIdApply, ControlEvent::kClicked, [this] {
    if (StoreAngle()) ApplyModelRotation();
  });
}

void RotateDlg::DoDataExchange(DataExchange& dx) {
  dx.Radio(kIdAxisX, axis_);
  dx.Text(kIdAngle, angle_);
  dx.MinMax(kIdAngle, angle_, -360.0, 360.0);
}

bool RotateDlg::StoreAngle() {
  if (!UpdateData(true)) return false;
  ncModelPlacement.typedAngle = angle_;
  // An index outside 0 to 2 leaves the axis as the last click set it and keeps the lookup inside
  // kAxisLetters.
  if (axis_ >= 0 && axis_ < 3) ncModelPlacement.typedAxis = kAxisLetters[axis_];
  return true;
}

// OK stores the angle and axis and closes without rotating anything here; only "Apply" calls
// ApplyModelRotation, and it leaves the dialog open.
void RotateDlg::OnOK() {
  if (StoreAngle()) EndDialog(kDlgOk);
}

TranslateDlg::TranslateDlg()
    : PlatformDialog({"Translate",
                      {Row({Label("X"), Edit(kIdOffsets[0], 9), Label("Y"), Edit(kIdOffsets[1], 9), Label("Z"),
                            Edit(kIdOffsets[2], 9)}),
                       EndRow(true)}}) {
  // offset_ has no initial values of its own, so it must be filled here before the first exchange
  // shows it.
  std::copy(ncModelPlacement.typedOffset, ncModelPlacement.typedOffset + 3, offset_);
  On(kIdApply, ControlEvent::kClicked, [this] {
    if (StoreOffset()) ApplyModelTranslation();
  });
}

void TranslateDlg::DoDataExchange(DataExchange& dx) {
  for (int i = 0; i < 3; ++i) dx.Text(kIdOffsets[i], offset_[i]);
}

bool TranslateDlg::StoreOffset() {
  if (!UpdateData(true)) return false;
  std::copy(offset_, offset_ + 3, ncModelPlacement.typedOffset);
  return true;
}

void TranslateDlg::OnOK() {
  if (StoreOffset()) EndDialog(kDlgOk);
}
