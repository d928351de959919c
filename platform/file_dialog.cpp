/*
 * Turns a plain request record into a Qt file dialog, runs it modally and copies the user's choice
 * into an answer record. Both ways in end in RunFileDialog, since AskForFile only fills in a
 * request, so an installed handler answers for both before any widget is made. The filter text is
 * split once, and that one list serves in both directions: it turns the request's 1-based index
 * into an entry, and the entry chosen back into an index.
 */
#include "platform/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStringList>

namespace {

FileDialogHandler scriptedHandler;

// "Name (*.a)|*.a|Other (*.b)|*.b||" becomes the name entries, whose
// patterns are in brackets already.
QStringList NameFilters(const std::string& filter) {
  QStringList names;
  const QStringList parts = QString::fromStdString(filter).split('|');
  // The step is one name and pattern pair; the bound drops a last name that has no pattern.
  // "A|*.a||" splits into "A", "*.a" and two empty parts, and the empty pair is skipped below.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // Patterns separated by ";" are separated by blanks here.
    const QString name = parts[i].trimmed().replace(';', ' ');
    if (name.isEmpty()) continue;
    // Qt reads the patterns from the brackets, so a bare name gets them added: "Text" with
    // "*.a;*.b" becomes "Text (*.a *.b)".
    names.push_back(name.contains('(') ? name : name + " (" + parts[i + 1].trimmed().replace(';', ' ') + ")");
  }
  return names;
}

// The read-mode choice below the dialog's own controls; the second radio
// is the Runtime one.
QRadioButton* AddReadModeChoice(QFileDialog& dialog, int readMode) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  // Without a grid there is no row to add; the null makes the caller leave the answer's read mode
  // at -1.
  if (grid == nullptr) return nullptr;
  auto* choice = new QWidget(&dialog);
  auto* row = new QHBoxLayout(choice);
  // The two radios share a parent, so Qt keeps them exclusive. The dialog owns them through that
  // parent, and the pointer returned lives no longer than the dialog.
  auto* preRead = new QRadioButton("&Pre-Read", choice);
  auto* runtime = new QRadioButton("&Runtime", choice);
  row->addWidget(preRead);
  row->addWidget(runtime);
  row->addStretch(1);
  (readMode == 1 ? runtime : preRead)->setChecked(true);
  // Rows count from 0, so rowCount() is the first free row; the choice spans the full width there.
  grid->addWidget(choice, grid->rowCount(), 0, 1, grid->columnCount());
  return runtime;
}

}  // namespace

void SetFileDialogHandler(FileDialogHandler handler) { scriptedHandler = std::move(handler); }

FileDialogAnswer AskForFile(bool save, std::string_view title, std::string_view filter, std::string_view extension,
                            std::string_view fileName) {
  FileDialogRequest request;
  request.save = save;
  request.title = title;
  request.filter = filter;
  request.defaultExtension = extension;
  request.fileName = fileName;
  request.overwritePrompt = save;
  request.fileMustExist = !save;
  return RunFileDialog(request);
}

FileDialogAnswer RunFileDialog(const FileDialogRequest& request) {
  if (scriptedHandler) return scriptedHandler(request);
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                     QString::fromStdString(request.initialDirectory));
  // The choice goes into the dialog's own layout, which only Qt's dialog has.
  if (request.readMode >= 0) dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save || !request.fileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = NameFilters(request.filter);
  dialog.setNameFilters(filters);
  // An index out of range leaves the dialog on its first filter.
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  // A mask such as "*.wip" is no file name to preselect.
  if (!request.fileName.empty() && request.fileName.find('*') == std::string::npos)
    dialog.selectFile(QString::fromStdString(request.fileName));
  QRadioButton* runtime = request.readMode >= 0 ? AddReadModeChoice(dialog, request.readMode) : nullptr;
  FileDialogAnswer answer;
  // Cancelling returns the default answer, with ok false and an empty path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
  answer.ok = true;
  answer.path = dialog.selectedFiles().front().toStdString();
  // indexOf gives -1 for a filter that is not in the list, which makes the index 0.
  answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (runtime != nullptr) answer.readMode = runtime->isChecked() ? 1 : 0;
  return answer;
}
