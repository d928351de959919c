#include "gcode/dialogs/gcode_prop_sheet.h"

#include <cctype>

#include "engine/host_services.h"
#include "graphics/message_box.h"
#include "graphics/placeholder_text.h"
#include "platform/file_dialog.h"
#include "resources/string_table.h"

GcodePropSheet::GcodePropSheet(GcodeJob& job)
    : PlatformPropertySheet("NC Job Data"),
      job_(job),
      controllerPage_(job),
      dCodePage_(job),
      hCodePage_(job),
      offsetPage_(job) {
  AddPage(controllerPage_);
  AddPage(dCodePage_);
  AddPage(hCodePage_);
  AddPage(offsetPage_);
}

void GcodePropSheet::OnInitSheet() {
  SetButtonText(kDlgApplyNow, "Save Job");
  EnableButton(kDlgApplyNow, true);
}

void GcodePropSheet::CollectValues() {
  for (GcodeJobPage* page :
       std::initializer_list<GcodeJobPage*>{&dCodePage_, &hCodePage_, &offsetPage_, &controllerPage_})
    page->CollectValues();
}

void GcodePropSheet::OnApplyNow() { OnJobFiles(); }

bool HasJobExtension(const std::string& path) {
  std::string extension = path;
  const std::size_t last = extension.find_last_not_of(" \t");
  extension.erase(last == std::string::npos ? 0 : last + 1);
  if (extension.size() < 3) return false;
  extension = extension.substr(extension.size() - 3);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "job";
}

void GcodePropSheet::OnJobFiles() {
  FileDialogRequest request;
  request.save = true;
  request.title = LookupString(IDS_SAVE_JOB_TITLE);
  request.defaultExtension = "job";
  request.fileName = "*.job";
  request.filter = "Job Files (*.job) | *.job ||";
  request.overwritePrompt = true;
  const FileDialogAnswer answer = RunFileDialog(request);
  if (!answer.ok) return;
  if (!HasJobExtension(answer.path)) {
    ShowMessageBox(LookupString(IDS_USE_JOB_EXTENSION), GetAppTitle(), kMbOk | kMbIconExclamation);
    return;
  }
  // The page in front takes what was typed on it before the job is written.
  if (ActiveIndex() >= 0 && !Page(ActiveIndex()).OnKillActive()) return;
  CollectValues();
  jobFile_ = answer.path;
  if (job_.Write(jobFile_) == -1) {
    ShowMessageBox(FillPlaceholder(LookupString(IDS_CANNOT_CREATE_JOB_FILE), jobFile_), GetAppTitle(),
                   kMbOk | kMbIconStop);
    return;
  }
  for (GcodeJobPage* page : std::initializer_list<GcodeJobPage*>{&dCodePage_, &hCodePage_, &offsetPage_})
    page->Reload();
}

bool OpenGcodePropSheet(GcodeJob& job) {
  GcodePropSheet sheet(job);
  if (sheet.DoModal() != kDlgOk) return false;
  sheet.CollectValues();
  return true;
}
