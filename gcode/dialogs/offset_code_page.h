// The D Codes and H Codes pages of the NC Job Data sheet: the job's D
// (radius) or H (length) offset table as a list, one row per entry, and
// the value of the current row in an edit that rewrites the row as it is
// typed.
#pragma once

#include <string>
#include <vector>

#include "gcode/dialogs/gcode_job_page.h"

class OffsetCodePage : public GcodeJobPage {
 public:
  // letter 'D' or 'H'.
  OffsetCodePage(GcodeJob& job, char letter);

  const std::vector<std::string>& Rows() const { return rows_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;
  void Collect() override;

 private:
  JobOffset* Table() const;
  int Count() const;
  std::string RowText(int number, const std::string& value) const;
  void ShowRow(int row);
  void TakeTypedValue();

  char letter_;
  int codeEdit_;
  int valueEdit_;
  int list_;
  int code_ = 0;
  std::string valueText_;
  std::vector<std::string> rows_;
  int current_ = -1;
};

class NcGdcodePage : public OffsetCodePage {
 public:
  explicit NcGdcodePage(GcodeJob& job) : OffsetCodePage(job, 'D') {}
};

class NcGhcodePage : public OffsetCodePage {
 public:
  explicit NcGhcodePage(GcodeJob& job) : OffsetCodePage(job, 'H') {}
};
