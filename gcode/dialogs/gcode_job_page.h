// A page of the NC Job Data sheet. It shows part of the G-code job and,
// once its initialisation has run, writes its values back into the job; a
// page the user never opened writes nothing.
#pragma once

#include <string>

#include "gcode/gcode_job.h"
#include "platform/property_sheet.h"

class GcodeJobPage : public PlatformPropertyPage {
 public:
  GcodeJobPage(DialogTemplate layout, GcodeJob& job) : PlatformPropertyPage(std::move(layout)), job_(job) {}

  void CollectValues() {
    if (initialised_) Collect();
  }
  // Shows the job's values again while the page is open.
  void Reload() {
    if (HasWindow()) OnInitDialog();
  }

 protected:
  virtual void Collect() = 0;

  GcodeJob& job_;
  bool initialised_ = false;
};

// A value as the job pages show it: "%12.3f".
std::string JobValueText(double value);
// The whitespace-separated word of a row at index (0 the first), "" when
// the row has fewer.
std::string RowWord(const std::string& row, std::size_t index);
