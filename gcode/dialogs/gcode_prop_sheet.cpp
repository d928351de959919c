/*
 * Runs five pages over one job that they share by reference. Their values reach it in two ways:
 * after OK, when the modal loop has ended, or through Save Job, which also writes the job to a
 * file.
 */
#include "gcode/dialogs/gcode_prop_sheet.h"

#include "gcode/dialogs/job_file_choice.h"
#include "gcode/job_confirmation.h"

GcodePropSheet::GcodePropSheet(GcodeJob& job)
    : PlatformPropertySheet("NC Job Data"),
      job_(job),
      controllerPage_(job),
      cutterPage_(job),
      dCodePage_(job),
      hCodePage_(job),
      offsetPage_(job) {
  AddPage(controllerPage_);
  AddPage(cutterPage_);
  AddPage(dCodePage_);
  AddPage(hCodePage_);
  AddPage(offsetPage_);
}

void GcodePropSheet::OnInitSheet() {
  FillUnsetToolValues(job_);
  SetButtonText(kDlgApplyNow, "Save Job");
  EnableButton(kDlgApplyNow, true);
}

void GcodePropSheet::CollectValues() {
  for (GcodeJobPage* page :
       std::initializer_list<GcodeJobPage*>{&cutterPage_, &dCodePage_, &hCodePage_, &offsetPage_, &controllerPage_})
    page->CollectValues();
}

void GcodePropSheet::OnApplyNow() { OnJobFiles(); }

void GcodePropSheet::OnJobFiles() {
  const std::string path = ChooseJobFileToSave("*.job");
  // Empty means no usable file was chosen, so the job stays as it is.
  if (path.empty()) return;
  // The page in front takes what was typed on it before the job is written.
  if (ActiveIndex() >= 0 && !Page(ActiveIndex()).OnKillActive()) return;
  // Fills the job itself, which Write then saves; a later Cancel does not undo this.
  CollectValues();
  jobFile_ = path;
  if (job_.Write(jobFile_) == -1) {
    ReportJobNotWritten(jobFile_, job_.FileError());
    return;
  }
  // Shows the stored values in their page format again on those of these four pages that have a
  // window.
  for (GcodeJobPage* page : std::initializer_list<GcodeJobPage*>{&cutterPage_, &dCodePage_, &hCodePage_, &offsetPage_})
    page->Reload();
}

bool OpenGcodePropSheet(GcodeJob& job) {
  GcodePropSheet sheet(job);
  if (sheet.DoModal() != kDlgOk) return false;
  sheet.CollectValues();
  return true;
}
