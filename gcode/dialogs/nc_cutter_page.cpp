/*
 * Connects the shared cutter editor to the job's tool slots: opening fills unset values and loads
 * the rows, and collecting writes them back.
 */
#include "gcode/dialogs/nc_cutter_page.h"

#include "gcode/job_confirmation.h"

namespace {

constexpr int kToolList = 1112;

constexpr CutterEditorRules kPageRules{AptRowTail::kSetLength, "%10.4f", true};

}  // namespace

NcCutterPage::NcCutterPage(GcodeJob& job)
    : GcodeJobPage({"Tool Definition", CutterEditor::HostItems()}, job),
      editor_(*this, kPageRules,
              [this](int id, ControlEvent event, std::function<void()> handler) { On(id, event, std::move(handler)); }) {
  On(kToolList, ControlEvent::kDoubleClick, [this] { editor_.SelectRow(CurSel(kToolList)); });
}

bool NcCutterPage::OnInitDialog() {
  initialised_ = true;
  // Must come before the rows are built so they show the filled values; it changes the job itself,
  // so cancelling does not undo it.
  FillUnsetToolValues(job_);
  editor_.Init(ToolRowsOfJob(job_, AptRowTail::kSetLength));
  return true;
}

void NcCutterPage::DoDataExchange(DataExchange& dx) { editor_.Exchange(dx); }

void NcCutterPage::Collect() { editor_.WriteBack(job_); }
