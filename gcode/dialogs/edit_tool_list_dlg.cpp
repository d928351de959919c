/*
 * Puts the shared tool list editor into a dialog of its own: initialisation hands it the job's
 * tools as text rows, data exchange is passed on to it, and OK has it parse the rows back.
 */
#include "gcode/dialogs/edit_tool_list_dlg.h"

namespace {

DialogTemplate EditToolListLayout() {
  std::vector<DialogItem> items = CutterEditor::HostItems();
  items.push_back(OkCancelRow());
  return {"Edit Tool List", std::move(items)};
}

}  // namespace

EditToolListDlg::EditToolListDlg(GcodeJob& job)
    : PlatformDialog(EditToolListLayout()),
      job_(job),
      editor_(*this, CutterEditorRules{},
              [this](int id, ControlEvent event, std::function<void()> handler) { On(id, event, std::move(handler)); }) {}

bool EditToolListDlg::OnInitDialog() {
  editor_.Init(ToolRowsOfJob(job_));
  return true;
}

void EditToolListDlg::DoDataExchange(DataExchange& dx) { editor_.Exchange(dx); }

void EditToolListDlg::OnOK() {
  // A refused field value keeps the dialog open and the job unchanged.
  if (!UpdateData(true)) return;
  if (editor_.Modified()) editor_.WriteBack(job_);
  EndDialog(kDlgOk);
}
