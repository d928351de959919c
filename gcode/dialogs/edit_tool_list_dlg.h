// "Edit Tool List": the type, values and holder of each tool of a G-code
// job's tool slots, one list row per slot. The fields that depend on the
// tool's type are pages of a page set: the tool number and type on a frame
// page, then the mill type or turning type, then that type's values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gcode/tool_list_rows.h"
#include "platform/dialog.h"
#include "platform/template_pages.h"

class EditToolListDlg : public PlatformDialog {
 public:
  explicit EditToolListDlg(GcodeJob& job);
  ~EditToolListDlg() override;

  // The rows as the dialog holds them.
  const std::vector<std::string>& Rows() const { return rows_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void MakePages();
  void FillCombo(int pageId);
  void SelectRow(int row);
  // Shows the page of the current type and shape and the combo boxes that
  // name it.
  void ShowTypePage();
  void ReadFields();
  void ShowFields();
  // The current row and its list line from the fields.
  void RebuildRow();
  // Rebuilds the row, reads it back and shows it, as a checked field does.
  void RebuildAndShow();
  void OnFieldChanged();
  void OnFieldLeft(int id);
  void OnTypeCombo(int comboId);
  // The values a tool gets when its type changes, the holder cleared.
  void TakeTypeDefaults();

  GcodeJob& job_;
  std::vector<std::string> rows_;
  int current_ = -1;
  int toolTypeIndex_ = -1, millTypeIndex_ = -1, turnTypeIndex_ = -1;
  ToolRowFields fields_;
  bool initialised_ = false;
  bool modified_ = false;
  std::unique_ptr<CutterParamPages> pages_;
};
