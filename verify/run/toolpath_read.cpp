#include "verify/run/toolpath_read.h"

#include <algorithm>

#include "apt/process_line.h"
#include "apt/reader_state.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/motion_coincidence.h"
#include "resources/string_table.h"
#include "verify/run/toolpath_loading.h"

void ProcessToolpathLine(std::string& line, bool buildSolids, ToolpathReadTally& tally) {
  const std::int32_t statementsBefore = aptReader.statementsRead;
  const std::int16_t code = NcProcessLine(line.data(), static_cast<int>(line.size()), buildSolids);
  // Blank and comment lines alone are no program: such a file is told as
  // an empty one is.
  if ((code == kAptStopMotion || code == kAptStopAccepted) && aptReader.statementsRead > statementsBefore)
    tally.anyAccepted = true;
  if (code == kAptStopRejected || code == kAptStopBadGoto) ++tally.failedLines;
}

namespace {

// Lines read between two looks at the share read.
constexpr int kProgressLines = 4096;

void TellFailedLines(const std::string& path, int failedLines, ReadSummaryRoute route) {
  const std::string& text =
      FormatMessageText(IDS_LOAD_LINES_FAILED, path.c_str(), failedLines, aptReader.inputLine,
                        ncEngine.settings.LogFile.c_str());
  if (route == ReadSummaryRoute::kReport) {
    ReportMessage(text);
    return;
  }
  BeepIfEnabled();
  ShowStatusText(text);
}

// A PPRINT WIP after the last motion asks for the WIP file at the end of
// the run.
void TakeWipRequest() {
  if (!aptReader.wip) return;
  ncEngine.writeWipAtEnd = 1;
  ncEngine.wipAtEndName = aptReader.wipName;
}

}  // namespace

bool FinishToolpathRead(const std::string& path, const ToolpathReadTally& tally,
                        ReadSummaryRoute route) {
  if (!tally.anyAccepted) {
    ReportMessage(NoStatementText(path));
    return false;
  }
  if (tally.failedLines > 0) TellFailedLines(path, tally.failedLines, route);
  TakeWipRequest();
  CheckToolpathCoincidence();
  return tally.failedLines == 0;
}

bool ToolpathReadGoesOn(const std::string& path, ToolpathReadTally& tally) {
  if (aptReader.inputLine == 0 || aptReader.inputLine % kProgressLines != 0 || tally.file == nullptr ||
      tally.fileSize <= 0)
    return true;
  const long at = std::ftell(tally.file);
  const int percent = at <= 0 ? 0 : static_cast<int>(std::min(100.0, 100.0 * static_cast<double>(at) / tally.fileSize));
  if (percent != tally.shownPercent) {
    tally.shownPercent = percent;
    ShowStatusText(FormatMessageText(IDS_LOAD_READING_PERCENT, path.c_str(), percent));
    ShowReadProgress(percent);
  }
  if (ncEngine.continueFlag) return true;
  ReportMessage(FormatMessageText(IDS_LOAD_ENDED_BY_USER, path.c_str(), aptReader.inputLine));
  return false;
}

bool ReadOpenedToolpath(std::FILE* file, const std::string& path, bool buildSolids,
                        ToolpathLineReader readLines, ReadSummaryRoute route) {
  SplitToolpathFileName(path);
  aptReader.inputLine = 0;
  ToolpathReadTally tally;
  tally.file = file;
  const long start = std::ftell(file);
  if (start >= 0 && std::fseek(file, 0, SEEK_END) == 0) tally.fileSize = std::ftell(file);
  if (start >= 0) std::fseek(file, start, SEEK_SET);
  // Escape clears the flag while the read shows its progress; a run that
  // reads its next program goes on unless Escape was pressed.
  const std::uint8_t running = ncEngine.continueFlag;
  ncEngine.continueFlag = 1;
  bool result = readLines(file, path, buildSolids, tally);
  ncEngine.continueFlag = ncEngine.continueFlag != 0 ? running : 0;
  if (result && std::ferror(file)) {
    ReportMessage(FormatMessageText(IDS_LOAD_READ_ERROR, path.c_str()));
    result = false;
  } else if (result) {
    result = FinishToolpathRead(path, tally, route);
  }
  std::fclose(file);
  ncEngine.programLineCount = aptReader.inputLine;
  return result;
}

std::string BinaryDataText(const std::string& path) {
  return FormatMessageText(IDS_LOAD_BINARY_DATA, path.c_str(), ncEngine.appTitle.c_str());
}

std::string NoStatementText(const std::string& path) {
  return FormatMessageText(IDS_LOAD_NO_GOTO, path.c_str(), ncEngine.appTitle.c_str());
}

void ReportBinaryData(const std::string& path) { ReportMessage(BinaryDataText(path)); }
