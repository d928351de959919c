/*
 * Asks for the file a job is saved to and reports a failed write. A cancelled dialog and a refused
 * name both come back as an empty path, the latter after a message, so callers need a single test.
 */
#include "gcode/dialogs/job_file_choice.h"

#include <cctype>

#include "engine/host_services.h"
#include "graphics/message_box.h"
#include "graphics/placeholder_text.h"
#include "platform/file_dialog.h"
#include "resources/string_table.h"

bool HasJobExtension(const std::string& path) {
  std::string extension = path;
  const std::size_t last = extension.find_last_not_of(" \t");
  // Drops trailing blanks, so "part.JOB  " is accepted; a path of nothing but blanks becomes
  // empty.
  extension.erase(last == std::string::npos ? 0 : last + 1);
  // Without this test size() - 3 would wrap around for shorter names.
  if (extension.size() < 3) return false;
  extension = extension.substr(extension.size() - 3);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "job";
}

std::string ChooseJobFileToSave(const std::string& initialName) {
  const FileDialogAnswer answer =
      AskForFile(true, LookupString(IDS_SAVE_JOB_TITLE), "Job Files (*.job) | *.job ||", "job", initialName);
  if (!answer.ok) return {};
  if (HasJobExtension(answer.path)) return answer.path;
  ShowMessageBox(LookupString(IDS_USE_JOB_EXTENSION), GetAppTitle(), kMbOk | kMbIconExclamation);
  return {};
}

void ReportJobNotWritten(const std::string& path, const std::string& reason) {
  ShowMessageBox(FillPlaceholder(LookupString(IDS_CANNOT_CREATE_JOB_FILE), path + ": " + reason), GetAppTitle(), kMbOk | kMbIconStop);
}
