#include <cstdio>

#include "apt/inc_reader.h"
#include "apt/inc_translator.h"
#include "apt/process_line.h"
#include "apt/reader_state.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"
#include "verify/run/toolpath_loading.h"
#include "verify/run/toolpath_read.h"

namespace {

// Opens an INC file for translation. A file that does not open, or whose
// header fails the check, is reported and gives none.
std::FILE* OpenIncInput(const std::string& path, const std::string& shownPath) {
  IncHeaderCheck check = IncHeaderCheck::kBadFormat;
  std::FILE* file = IncOpenFile(path, &check);
  if (file == nullptr) {
    ReportMessage(FormatMessageText(IDS_LOAD_UNABLE_TO_OPEN, shownPath.c_str(), SysErrorText()));
    return nullptr;
  }
  if (check != IncHeaderCheck::kAccepted) {
    std::fclose(file);
    ReportMessage(IncHeaderRefusal(check));
    return nullptr;
  }
  return file;
}

bool ReadIncLines(std::FILE* file, const std::string& path, bool buildSolids, ToolpathReadTally& tally) {
  std::string line;
  for (int got; (got = IncNextAptLine(file, line)) != -1;) {
    if (!ToolpathReadGoesOn(path, tally)) return false;
    ++aptReader.inputLine;
    if (got == kIncRecordRefused) {
      LogRefusedIncRecord(line);
      ++tally.failedLines;
      continue;
    }
    ProcessToolpathLine(line, buildSolids, tally);
  }
  return true;
}

}  // namespace

std::string IncHeaderRefusal(IncHeaderCheck check) {
  if (check == IncHeaderCheck::kAccepted) return "";
  return NcText(check == IncHeaderCheck::kOldVersion ? IDS_INC_OLD_VERSION : IDS_INC_BAD_FORMAT);
}

void LogRefusedIncRecord(const std::string& problem) {
  WriteLogText(FormatMessageText(IDS_INC_RECORD_REFUSED, aptReader.inputLine, problem.c_str()));
}

bool ReadToolpathStream(const std::string& path, bool buildSolids) {
  SetWaitCursor(true);
  std::FILE* file = OpenIncInput(path, path);
  const bool result = file != nullptr && ReadOpenedToolpath(file, path, buildSolids, ReadIncLines,
                                                            ReadSummaryRoute::kReport);
  SetWaitCursor(false);
  return result;
}

bool ReadToolpathOn(const std::string& shownPath, bool buildSolids) {
  if (ncEngine.inputFile != nullptr) std::fclose(ncEngine.inputFile);
  ncEngine.inputFile = OpenIncInput(ncEngine.inputName, shownPath);
  if (ncEngine.inputFile == nullptr) return false;
  std::string line;
  for (int got; (got = IncNextAptLine(ncEngine.inputFile, line)) != -1;) {
    ++aptReader.inputLine;
    if (got == kIncRecordRefused) {
      LogRefusedIncRecord(line);
      return false;
    }
    const std::int16_t code = NcProcessLine(line.data(), static_cast<int>(line.size()), buildSolids);
    if (code == kAptStopMotion) return true;
    if (code == kAptStopBadGoto) return false;
  }
  return true;
}
