#include "verify/run/toolpath_read.h"

#include "apt/process_line.h"
#include "apt/reader_state.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/motion_coincidence.h"
#include "resources/string_table.h"
#include "verify/run/toolpath_loading.h"

void ProcessToolpathLine(std::string& line, bool buildSolids, ToolpathReadTally& tally) {
  const std::int16_t code = NcProcessLine(line.data(), static_cast<int>(line.size()), buildSolids);
  if (code == kAptStopMotion || code == kAptStopAccepted) tally.anyAccepted = true;
  if (code == kAptStopRejected || code == kAptStopBadGoto) ++tally.failedLines;
}

namespace {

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
    ReportMessage(FormatMessageText(IDS_LOAD_NO_GOTO, path.c_str(), ncEngine.appTitle.c_str()));
    return false;
  }
  if (tally.failedLines > 0) TellFailedLines(path, tally.failedLines, route);
  TakeWipRequest();
  CheckToolpathCoincidence();
  return tally.failedLines == 0;
}

bool ReadOpenedToolpath(std::FILE* file, const std::string& path, bool buildSolids,
                        ToolpathLineReader readLines, ReadSummaryRoute route) {
  SplitToolpathFileName(path);
  aptReader.inputLine = 0;
  ToolpathReadTally tally;
  bool result = readLines(file, path, buildSolids, tally);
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
