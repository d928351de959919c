/*
 * Edits one of the job's offset tables through text rows that the page holds. Opening builds a row
 * per entry, showing a row loads the two edits from it, and typing rewrites that row in both the
 * vector and the list box. The table takes the values when the page is collected, so until then
 * the job is unchanged.
 */
#include "gcode/dialogs/offset_code_page.h"

#include <algorithm>

#include "engine/messages.h"
#include "gcode/gcode_text.h"
#include "platform/data_exchange.h"

namespace {

struct OffsetIds {
  int codeEdit;
  int valueEdit;
  int list;
};

OffsetIds IdsOf(char letter) { return letter == 'D' ? OffsetIds{1130, 1131, 1129} : OffsetIds{1132, 1133, 1134}; }

DialogTemplate OffsetLayout(char letter) {
  const OffsetIds ids = IdsOf(letter);
  const std::string name(1, letter);
  return {name + " Codes",
          {Row({Label(name + " code", 10), Label("Value", 14)}),
           Row({Edit(ids.codeEdit, 8, kStyleReadOnly), Edit(ids.valueEdit, 14)}),
           Row({Label(name + "Code", 10), Label("Value", 14)}), ListBox(ids.list, 12, 44)}};
}

}  // namespace

OffsetCodePage::OffsetCodePage(GcodeJob& job, char letter)
    : GcodeJobPage(OffsetLayout(letter), job),
      letter_(letter),
      codeEdit_(IdsOf(letter).codeEdit),
      valueEdit_(IdsOf(letter).valueEdit),
      list_(IdsOf(letter).list) {
  On(list_, ControlEvent::kSelChange, [this] { ShowRow(CurSel(list_)); });
  On(list_, ControlEvent::kDoubleClick, [this] { ShowRow(CurSel(list_)); });
  On(valueEdit_, ControlEvent::kChanged, [this] { TakeTypedValue(); });
}

JobOffset* OffsetCodePage::Table() const { return letter_ == 'D' ? job_.dCodes : job_.hCodes; }

int OffsetCodePage::Count() const { return std::clamp(letter_ == 'D' ? job_.dCount : job_.hCount, 0, kJobOffsets); }

std::string OffsetCodePage::RowText(int number, const std::string& value) const {
  // The empty string padded to ten columns is the gap between code and value: 'D' and 3 give six
  // blanks, D03, ten blanks, then the value text.
  return FormatText("%7c%02d%10s%s", letter_, number, "", value.c_str());
}

bool OffsetCodePage::OnInitDialog() {
  initialised_ = true;
  ResetContent(list_);
  rows_.clear();
  for (int i = 0; i < Count(); ++i) {
    rows_.push_back(RowText(Table()[i].number, JobValueText(Table()[i].value)));
    AddString(list_, rows_.back());
  }
  ShowRow(rows_.empty() ? -1 : 0);
  return true;
}

void OffsetCodePage::DoDataExchange(DataExchange& dx) {
  dx.Text(codeEdit_, code_);
  dx.Text(valueEdit_, valueText_);
}

void OffsetCodePage::ShowRow(int row) {
  // A row outside the list becomes -1, which clears the selection and empties the value.
  current_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
  SetCurSel(list_, current_);
  code_ = current_ >= 0 ? Table()[current_].number : 0;
  // Word 0 of a row is the code, such as D03, and word 1 the value without its padding.
  valueText_ = current_ >= 0 ? RowWord(rows_[current_], 1) : std::string();
  UpdateData(false);
}

// The row follows the value as it is typed; the edit keeps the text.
void OffsetCodePage::TakeTypedValue() {
  valueText_ = JobValueText(LeadingNumber(ItemText(valueEdit_)));
  if (current_ < 0) return;
  rows_[current_] = RowText(code_, valueText_);
  DeleteString(list_, current_);
  InsertString(list_, current_, rows_[current_]);
  // The line was replaced by deleting and inserting it, so it is selected again.
  SetCurSel(list_, current_);
}

void OffsetCodePage::Collect() {
  const int count = std::min(Count(), static_cast<int>(rows_.size()));
  // Values are parsed from the row text, so the table takes that text's precision; the code
  // numbers stay as they were.
  for (int i = 0; i < count; ++i) Table()[i].value = static_cast<float>(LeadingNumber(RowWord(rows_[i], 1)));
}
