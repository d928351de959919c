// The Coord Systems page of the NC Job Data sheet: the fixture offsets of
// the work coordinate systems G54 to G59 as six rows, the two reference
// positions, and the G92, unit conversion and rotary table options.
#pragma once

#include <array>
#include <string>

#include "gcode/dialogs/gcode_job_page.h"

class NcGfixOffsetPage : public GcodeJobPage {
 public:
  explicit NcGfixOffsetPage(GcodeJob& job);

  const std::array<std::string, 6>& Rows() const { return rows_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;
  void Collect() override;

 private:
  void ShowRow(int row);
  void TakeTypedOffsets();

  std::array<std::string, 3> offset_;  // X, Y, Z of the current row
  std::array<std::string, 3> reference1_;
  std::array<std::string, 3> reference2_;
  int g92_ = -1;
  int unitConversion_ = -1;
  int rotaryTable_ = 0;
  std::array<std::string, 6> rows_;
  int current_ = 0;
};
