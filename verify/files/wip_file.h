// Work-in-progress files: every verification view's dexel grid with the
// view it was built in, the primitives of the solids list and, when it is
// built, the verdict model's grids, saved so that a later run can reopen
// the views as they were and go on cutting, its errors decided on the
// stock as it was cut.
#pragma once

#include <cstddef>
#include <string>

// What the engine keeps between WIP writes and reads.
struct NcWipState {
  // The history text of the state in hand: "@(#) WIP", then " ; " and a
  // toolpath path for each write, oldest first.
  std::string history;
  bool holdsState = false;  // the views came from a WIP file
  std::string toolpathPath;  // the toolpath file the next write records
};

extern NcWipState ncWip;

// The history (terminating zero included) stays below this many bytes; the
// oldest entries are dropped to make room.
inline constexpr std::size_t kWipHistoryCap = 32000;

// The WIP file the next write goes to.
void NcSetWipName(const std::string& path);
// Writes every view and the solids list to ncEngine.currentWipName. The file
// is written beside the target and renamed over it only when complete, so a
// failed write leaves the previous file as it was.
bool WriteWipFile();
// Writes the WIP file ncEngine.currentWipName, asking first when a file of
// that name exists; false when nothing was written.
bool ConfirmWipOverwrite();

// Reads a WIP file: the views of the window list, the solids list and the
// verdict model are replaced by the file's (a file written without the
// model leaves none: the views decide the errors until the next build). 0 on success; -1 on failure, with the message also
// in *message (when given). A file that fails any check changes nothing.
int ReadWipFile(const std::string& path, std::string* message);
