// "Tool Definition": the NC Job Data sheet's page of the job's tools, the
// tool list of the Edit Tool List dialog (cutter_editor.h) over the job's
// slots. Zero values of a slot take the tool defaults when the sheet opens;
// an APT 7 tool's field 1126 holds its set length, whatever it is; a type
// change gives the tool the default form holder. Every row goes back into
// its slot when the sheet collects its pages.
#pragma once

#include <string>
#include <vector>

#include "gcode/dialogs/cutter_editor.h"
#include "gcode/dialogs/gcode_job_page.h"

class NcCutterPage : public GcodeJobPage {
 public:
  explicit NcCutterPage(GcodeJob& job);

  const std::vector<std::string>& Rows() const { return editor_.Rows(); }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;
  // Parses every row into its slot.
  void Collect() override;

 private:
  CutterEditor editor_;
};
