#include <cstdio>

#include "foundation/regular_file.h"
#include "apt/reader_state.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"
#include "verify/run/toolpath_loading.h"
#include "verify/run/toolpath_read.h"

namespace {

bool ReadClLines(std::FILE* file, const std::string& path, bool buildSolids,
                 ToolpathReadTally& tally) {
  std::string line;
  bool whole = true;
  while (ReadToolpathTextLine(file, line, whole)) {
    if (!ToolpathReadGoesOn(path, tally)) return false;
    ++aptReader.inputLine;
    if (!IsToolpathTextLine(line)) {
      ReportBinaryData(path);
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

bool ReadClTextFile(const std::string& path, bool buildSolids, const std::string& contents) {
  SetWaitCursor(true);
  std::string reason;
  std::FILE* file = OpenRegularFile(contents.empty() ? path : contents, "r", reason);
  if (file == nullptr) ReportMessage(FormatMessageText(IDS_LOAD_UNABLE_TO_OPEN, path.c_str(), reason.c_str()));
  if (file != nullptr) SkipByteOrderMark(file);
  // A binary file is told at its first block, not after reading it through.
  if (file != nullptr && StartsWithBinaryData(file)) {
    ReportBinaryData(path);
    std::fclose(file);
    file = nullptr;
  }
  const bool result = file != nullptr && ReadOpenedToolpath(file, path, buildSolids, ReadClLines,
                                                            ReadSummaryRoute::kStatusLine);
  SetWaitCursor(false);
  return result;
}
