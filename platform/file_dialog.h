// Open and save file dialogs. A test installs a handler that answers in
// place of the dialog.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct FileDialogRequest {
  bool save = false;  // a save dialog, else an open dialog
  std::string title;
  // Filter pairs "Name (*.ext)|*.ext|...", as the system writes them.
  std::string filter;
  std::string defaultExtension;  // without the dot
  std::string fileName;  // initial name, may be a mask such as "*.wip"
  std::string initialDirectory;  // empty: the current directory
  int filterIndex = 1;  // 1-based
  bool overwritePrompt = false;
  bool fileMustExist = false;
  // An open dialog's choice of read mode, "&Pre-Read" (0) or "&Runtime"
  // (1), shown with this one chosen; -1 shows no choice.
  int readMode = -1;
};

struct FileDialogAnswer {
  bool ok = false;
  std::string path;  // full path of the chosen file
  int filterIndex = 1;
  int readMode = -1;  // the read mode chosen, -1 when none was offered
};

using FileDialogHandler = std::function<FileDialogAnswer(const FileDialogRequest&)>;

// Installs a handler in place of the dialogs; an empty one restores them.
void SetFileDialogHandler(FileDialogHandler handler);
FileDialogAnswer RunFileDialog(const FileDialogRequest& request);

// A dialog for one kind of file from the current directory: a save dialog
// asks before it overwrites, an open dialog takes only a file that exists.
FileDialogAnswer AskForFile(bool save, std::string_view title, std::string_view filter, std::string_view extension,
                            std::string_view fileName);
