/*
 * Edits six coordinate system offsets, two reference positions and three options of a job. The six
 * rows of text in rows_ are the working copy of the offsets: the list shows them, the edits show
 * the current one, and typing rebuilds it at once. Reference positions and the two choices travel
 * through data exchange instead. Nothing reaches the job until Collect parses the texts back into
 * numbers.
 */
#include "gcode/dialogs/fix_offset_page.h"

#include "engine/messages.h"
#include "gcode/gcode_text.h"
#include "platform/data_exchange.h"

namespace {

constexpr int kSystemList = 1135;
// Each triple runs X, Y, Z, so index i matches offset_[i] and word i + 1 of a row.
constexpr int kOffsetEdits[3] = {4163, 1138, 1139};
constexpr int kReference1Edits[3] = {4164, 1140, 1141};
constexpr int kReference2Edits[3] = {4167, 1142, 1143};
constexpr int kG92Choice = 1055;
constexpr int kUnitChoice = 1056;
constexpr int kRotaryTable = 1057;

DialogItem PointRow(const int (&ids)[3]) { return Row({Edit(ids[0], 12), Edit(ids[1], 12), Edit(ids[2], 12)}); }

DialogTemplate FixOffsetLayout() {
  return {"Coord Systems",
          {Row({Label("Work Coordinate System", 22), Label("Offsets")}),
           Row({Label("", 22), Label("X", 12), Label("Y", 12), Label("Z", 12)}), ListBox(kSystemList, 6, 60),
           PointRow(kOffsetEdits), Group(" Reference Position 1    X Y Z  ", {PointRow(kReference1Edits)}),
           Group(" Reference Position 2    X Y Z  ", {PointRow(kReference2Edits)}),
           Row({Label("Process G92 Work Coordinate System", 32),
                ComboBox(kG92Choice, {"Do not process", "Do not process before tool change", "Process at all times"})}),
           Row({Label("Unit Conversion", 32),
                ComboBox(kUnitChoice, {"Convert to Inch", "Convert to Metric", "No Conversion"})}),
           CheckBox(kRotaryTable, "Show tool path with rotary table")}};
}

// The padding keeps at least nine blanks before each value, so RowWord can split the row however
// wide a number gets. The system number is word 0: system 2 at 1.5, 0, -3 gives the words 2,
// 1.500, 0.000 and -3.000.
std::string SystemRow(int system, const std::string& x, const std::string& y, const std::string& z) {
  return FormatText("%18s%d%13s%s%9s%s%9s%s", "", system, "", x.c_str(), "", y.c_str(), "", z.c_str());
}

void ShowPoint(const float (&point)[3], std::array<std::string, 3>& texts) {
  for (int i = 0; i < 3; ++i) texts[i] = JobValueText(point[i]);
}

void TakePoint(const std::array<std::string, 3>& texts, float (&point)[3]) {
  for (int i = 0; i < 3; ++i) point[i] = static_cast<float>(LeadingNumber(texts[i]));
}

void Reformat(std::array<std::string, 3>& texts) {
  for (std::string& text : texts) text = JobValueText(LeadingNumber(text));
}

// A choice of three kept in the job as 0, 1 or (anything else) 2.
std::int32_t ChoiceOfThree(int index) { return index == 0 || index == 1 ? index : 2; }

}  // namespace

NcGfixOffsetPage::NcGfixOffsetPage(GcodeJob& job) : GcodeJobPage(FixOffsetLayout(), job) {
  On(kSystemList, ControlEvent::kSelChange, [this] { ShowRow(CurSel(kSystemList)); });
  On(kSystemList, ControlEvent::kDoubleClick, [this] { ShowRow(CurSel(kSystemList)); });
  for (const int id : kOffsetEdits) On(id, ControlEvent::kChanged, [this] { TakeTypedOffsets(); });
  // The check box takes no part in DoDataExchange; the flag follows it click by click from the
  // state set in OnInitDialog.
  On(kRotaryTable, ControlEvent::kClicked, [this] { rotaryTable_ = rotaryTable_ != 0 ? 0 : 1; });
}

bool NcGfixOffsetPage::OnInitDialog() {
  initialised_ = true;
  // Reload runs this method again on an open page, so the earlier lines have to go first.
  ResetContent(kSystemList);
  for (int i = 0; i < 6; ++i) {
    const Vector3& offset = job_.fixtureOffsets[i];
    // From here on an offset is text with three decimals: 1.23456 becomes 1.235, and that is what
    // Collect stores.
    rows_[i] = SystemRow(i + 1, JobValueText(offset.x), JobValueText(offset.y), JobValueText(offset.z));
    AddString(kSystemList, rows_[i]);
  }
  ShowPoint(job_.refLocation, reference1_);
  ShowPoint(job_.refLocation2, reference2_);
  g92_ = job_.settingWcs;
  unitConversion_ = job_.unitConversion;
  rotaryTable_ = job_.showToolWithRotaryTable != 0 ? 1 : 0;
  CheckButton(kRotaryTable, rotaryTable_);
  current_ = 0;
  SetCurSel(kSystemList, 0);
  for (int i = 0; i < 3; ++i) offset_[i] = RowWord(rows_[0], i + 1);
  UpdateData(false);
  return true;
}

void NcGfixOffsetPage::DoDataExchange(DataExchange& dx) {
  for (int i = 0; i < 3; ++i) {
    dx.Text(kOffsetEdits[i], offset_[i]);
    dx.Text(kReference1Edits[i], reference1_[i]);
    dx.Text(kReference2Edits[i], reference2_[i]);
  }
  dx.Selection(kG92Choice, g92_);
  dx.Selection(kUnitChoice, unitConversion_);
}

// The chosen system's offsets come into the edits; the reference
// positions are shown again in the page's format.
void NcGfixOffsetPage::ShowRow(int row) {
  // CurSel may give no valid line, and rows_ has just the indexes 0 to 5.
  if (row < 0 || row >= 6) return;
  // Fetches the reference positions and choices typed so far; without it the UpdateData(false)
  // below would put older values over them. Offsets typed for the previous row are already in
  // rows_.
  UpdateData(true);
  current_ = row;
  SetCurSel(kSystemList, row);
  for (int i = 0; i < 3; ++i) offset_[i] = RowWord(rows_[row], i + 1);
  Reformat(reference1_);
  Reformat(reference2_);
  UpdateData(false);
}

// The current row follows the offsets as they are typed; the edits keep
// their text.
void NcGfixOffsetPage::TakeTypedOffsets() {
  std::array<std::string, 3> values;
  // Reads the controls directly, leaving offset_ and the edits alone, so typing 1.5 puts 1.500
  // into the row while the edit still says 1.5.
  for (int i = 0; i < 3; ++i) values[i] = JobValueText(LeadingNumber(ItemText(kOffsetEdits[i])));
  rows_[current_] = SystemRow(current_ + 1, values[0], values[1], values[2]);
  // The line is replaced at its own index because list positions double as indexes into rows_; the
  // new line then has to be selected again.
  DeleteString(kSystemList, current_);
  InsertString(kSystemList, current_, rows_[current_]);
  SetCurSel(kSystemList, current_);
}

void NcGfixOffsetPage::Collect() {
  for (int i = 0; i < 6; ++i) {
    // Taken from rows_, since offset_ holds one system at a time.
    job_.fixtureOffsets[i] = Vector3(static_cast<float>(LeadingNumber(RowWord(rows_[i], 1))),
                                     static_cast<float>(LeadingNumber(RowWord(rows_[i], 2))),
                                     static_cast<float>(LeadingNumber(RowWord(rows_[i], 3))));
  }
  TakePoint(reference1_, job_.refLocation);
  TakePoint(reference2_, job_.refLocation2);
  // An index other than 0 or 1, including -1 for no selection, is stored as 2: "Process at all
  // times" here, "No Conversion" for the units.
  job_.settingWcs = ChoiceOfThree(g92_);
  job_.unitConversion = ChoiceOfThree(unitConversion_);
  job_.showToolWithRotaryTable = static_cast<std::uint8_t>(rotaryTable_);
}
