#include "app/dialogs/directory_picker.h"

#include "platform/file_dialog.h"

std::optional<std::string> DirectoryPickerDlg::DoModal() const {
  FileDialogRequest request;
  request.save = true;
  request.title = "Select Directory";
  request.fileName = "Junk";
  const FileDialogAnswer answer = RunFileDialog(request);
  if (!answer.ok) return std::nullopt;
  const std::size_t separator = answer.path.rfind('/');
  if (separator == std::string::npos) return std::nullopt;
  return answer.path.substr(0, separator);
}
