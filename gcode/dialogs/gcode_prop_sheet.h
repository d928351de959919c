// The NC Job Data sheet: the G-code job checked and edited before a
// program is converted. OK takes every opened page's values into the job;
// the "Save Job" button writes the job to a job file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gcode/dialogs/ctrl_mach_page.h"
#include "gcode/dialogs/fix_offset_page.h"
#include "gcode/dialogs/nc_cutter_page.h"
#include "gcode/dialogs/offset_code_page.h"
#include "gcode/gcode_job.h"
#include "platform/property_sheet.h"

class GcodePropSheet : public PlatformPropertySheet {
 public:
  explicit GcodePropSheet(GcodeJob& job);

  // Every page writes its values into the job: tools, D codes, H codes,
  // coordinate systems, controller and machine.
  void CollectValues();

 protected:
  void OnInitSheet() override;
  // The Save Job button.
  void OnApplyNow() override;

 private:
  void OnJobFiles();

  GcodeJob& job_;
  std::string jobFile_;
  // In tab order.
  PlCtrlMachPage controllerPage_;
  NcCutterPage cutterPage_;
  NcGdcodePage dCodePage_;
  NcGhcodePage hCodePage_;
  NcGfixOffsetPage offsetPage_;
};

// Runs the sheet over the job; true when OK was pressed (the job then
// holds the sheet's values).
bool OpenGcodePropSheet(GcodeJob& job);
