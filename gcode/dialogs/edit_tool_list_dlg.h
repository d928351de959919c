// "Edit Tool List": the type, values and holder of each tool of a G-code
// job's tool slots, one list row per slot (cutter_editor.h). OK writes
// changed rows back into the slots; Cancel leaves the job as it was.
#pragma once

#include <string>
#include <vector>

#include "gcode/dialogs/cutter_editor.h"
#include "platform/dialog.h"

class EditToolListDlg : public PlatformDialog {
 public:
  explicit EditToolListDlg(GcodeJob& job);

  // The rows as the dialog holds them.
  const std::vector<std::string>& Rows() const { return editor_.Rows(); }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;
  void OnOK() override;

 private:
  GcodeJob& job_;
  CutterEditor editor_;
};
