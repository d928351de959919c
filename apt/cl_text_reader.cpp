#include <cstdio>

#include "apt/reader_state.h"
#include "apt/toolpath_loading.h"
#include "apt/toolpath_read.h"
#include "resources/string_table.h"
#include "verify/engine_state.h"
#include "verify/host_services.h"
#include "verify/messages.h"
#include "verify/verification_log.h"

namespace {

// Reads one line without its line end ("\n" or "\r\n"). Characters beyond
// kToolpathMaxLine are passed over and whole is cleared. False at the end
// of the file when nothing was read.
bool ReadTextLine(std::FILE* file, std::string& line, bool& whole) {
  line.clear();
  bool overflow = false;
  int c;
  while ((c = std::getc(file)) != EOF && c != '\n') {
    if (line.size() <= kToolpathMaxLine)
      line.push_back(static_cast<char>(c));
    else
      overflow = true;
  }
  if (c == EOF && line.empty()) return false;
  if (!overflow && !line.empty() && line.back() == '\r') line.pop_back();
  whole = !overflow && line.size() <= kToolpathMaxLine;
  if (!whole) line.resize(kToolpathMaxLine);
  return true;
}

// Printable characters, tabs and bytes from 0x80 up (Latin-1 or UTF-8 text).
bool IsTextLine(const std::string& line) {
  for (char ch : line) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c != '\t' && (c < 0x20 || c == 0x7F)) return false;
  }
  return true;
}

bool ReadClLines(std::FILE* file, const std::string& path, bool buildSolids,
                 ToolpathReadTally& tally) {
  std::string line;
  bool whole = true;
  while (ReadTextLine(file, line, whole)) {
    ++aptReader.inputLine;
    if (!IsTextLine(line)) {
      ReportMessage(FormatMessageText(IDS_LOAD_BINARY_DATA, path.c_str(), ncEngine.appTitle.c_str()));
      return false;
    }
    if (!whole) {
      // Never cut into two statements: the whole line fails.
      WriteLogText(FormatMessageText(IDS_LOAD_LINE_TOO_LONG, aptReader.inputLine,
                                     static_cast<int>(kToolpathMaxLine)));
      ++tally.failedLines;
      continue;
    }
    ProcessToolpathLine(line, buildSolids, tally);
  }
  return true;
}

}  // namespace

bool ReadClTextFile(const std::string& path, bool buildSolids) {
  SetWaitCursor(true);
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr)
    ReportMessage(FormatMessageText(IDS_LOAD_UNABLE_TO_OPEN, path.c_str(), SysErrorText()));
  const bool result = file != nullptr && ReadOpenedToolpath(file, path, buildSolids, ReadClLines,
                                                            ReadSummaryRoute::kStatusLine);
  SetWaitCursor(false);
  return result;
}
