// The tool list with the fields of each tool's type, as the Edit Tool List
// dialog and the NC Job Data sheet's Tool Definition page both show it in
// their own window: one list row per tool slot of a G-code job, and the
// fields that depend on the tool's type as pages of a page set (the tool
// number and type on a frame page, then the mill type or turning type, then
// that type's values). The two hosts differ only in the rules given here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gcode/tool_list_rows.h"
#include "platform/dialog.h"
#include "platform/template_pages.h"

class DataExchange;

struct CutterEditorRules {
  // What field 1126 and an APT 7 row's eleventh token stand for.
  AptRowTail tail = AptRowTail::kSides;
  // How the values of the settings are written into a row whose type changes.
  const char* defaultsFormat = "%12.4f";
  // A type change gives the holder the default form holder instead of
  // clearing it.
  bool holderFromDefaults = false;
};

class CutterEditor {
 public:
  // Adds a handler for a control of the host (the host's On).
  using Route = std::function<void(int id, ControlEvent event, std::function<void()> handler)>;

  CutterEditor(PlatformDialog& host, CutterEditorRules rules, const Route& route);
  ~CutterEditor();
  CutterEditor(const CutterEditor&) = delete;
  CutterEditor& operator=(const CutterEditor&) = delete;

  // The host's part of the window: the list under its headings, the place
  // of the pages and the holder name.
  static std::vector<DialogItem> HostItems();

  // Makes the pages, lists the rows, shows the first one and clears the
  // modified mark.
  void Init(std::vector<std::string> rows);
  // The row becomes current: its fields and the page of its type show.
  void SelectRow(int row);
  // The tool number as an integer, while a row is current; saving, every
  // row's values must be numbers in their range (a row in error is shown
  // with its field refused).
  void Exchange(DataExchange& dx);
  // Whether a row was rebuilt since Init.
  bool Modified() const { return modified_; }
  // Parses every row into its job slot, once the list was initialised.
  void WriteBack(GcodeJob& job) const;

  const std::vector<std::string>& Rows() const { return rows_; }

 private:
  void MakePages();
  void FillCombo(int pageId);
  // Shows the page of the current type and shape and the combo boxes that
  // name it.
  void ShowTypePage();
  void ReadFields();
  // A value field's text in a row: as shown for the current row.
  std::string FieldText(int row, int id) const;
  void CheckNumberFields(DataExchange& dx);
  void ShowFields();
  // The current row and its list line from the fields.
  void RebuildRow();
  // Rebuilds the row, reads it back and shows it, as a checked field does.
  void RebuildAndShow();
  void OnFieldChanged();
  void OnFieldLeft(int id);
  void OnTypeCombo(int comboId);
  // The values a tool gets when its type changes.
  void TakeTypeDefaults();
  std::string DefaultText(double value) const;

  PlatformDialog& host_;
  CutterEditorRules rules_;
  std::vector<std::string> rows_;
  int current_ = -1;
  int toolTypeIndex_ = -1, millTypeIndex_ = -1, turnTypeIndex_ = -1;
  ToolRowFields fields_;
  bool initialised_ = false;
  bool modified_ = false;
  std::unique_ptr<CutterParamPages> pages_;
};
