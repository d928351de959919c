#include <cstdio>

#include "foundation/regular_file.h"
#include "apt/inc_reader.h"
#include "apt/inc_translator.h"
#include "apt/process_line.h"
#include "apt/reader_state.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"
#include "verify/run/cut_error_count.h"
#include "verify/run/cl_line_source.h"
#include "verify/run/motion_display.h"
#include "verify/run/run_control.h"
#include "verify/run/simulation_input.h"
#include "verify/run/toolpath_loading.h"
#include "verify/run/toolpath_read.h"
#include "verify/run/turning_setup.h"

namespace {

constexpr std::size_t kReadBufferSize = 32766;
constexpr std::int16_t kStopInternalError = 4;

// What a line of the run-time input is: one to interpret, the pieces of
// an over-long line, or why an INC record was refused.
enum class InputLine { kWhole, kTooLong, kRefusedRecord };

// One line of the input with its line end cut; false when none is left
// or the line holds binary data (said in the log).
bool NextInputLine(std::string& line, InputLine& kind) {
  NcEngineState& e = ncEngine;
  kind = InputLine::kWhole;
  bool whole = true;
  switch (e.inputKind) {
    case kNcInputClText:
      if (e.inputFile == nullptr || !ReadToolpathTextLine(e.inputFile, line, whole)) return false;
      // Binary data ends the input, as it leaves a file read whole unread.
      if (!IsToolpathTextLine(line)) {
        ReportBinaryData(e.inputName);
        return false;
      }
      if (!whole) kind = InputLine::kTooLong;
      return true;
    case kNcInputInc: {
      const int got = e.inputFile != nullptr ? IncNextAptLine(e.inputFile, line) : -1;
      if (got == kIncRecordRefused) kind = InputLine::kRefusedRecord;
      return got != -1;
    }
    default:
      return e.externalInput && GetNextClLine(line) != -1;
  }
}

// Interprets one line of the run-time input; an over-long line and a
// refused record are error lines that the interpreter never sees.
std::int16_t ProcessInputLine(std::string& line, InputLine kind, bool rebuild) {
  ++ncEngine.lineCount;
  ++aptReader.inputLine;
  if (kind == InputLine::kTooLong) {
    WriteLogText(FormatMessageText(IDS_LOAD_LINE_TOO_LONG, aptReader.inputLine,
                                   static_cast<int>(kToolpathMaxLine)));
    return kAptStopRejected;
  }
  if (kind == InputLine::kRefusedRecord) {
    LogRefusedIncRecord(line);
    return kAptStopRejected;
  }
  return NcProcessLine(line.data(), static_cast<int>(line.size()), rebuild);
}

// The input is used up: the run ends as at the end of a program read
// whole, its end time logged before the end of the file is reported, and
// the shell shows the program complete.
int EndOfInput() {
  // The record the run stands on is the last motion made.
  ShowMotionRecord(ncEngine.currentMotion, ncEngine.currentTool);
  ncEngine.currentTool = nullptr;
  StopSimulationRun();
  ReportEndOfSimulationFile();
  ncEngine.runFinished = 1;
  UpdateStatusBar(nullptr, nullptr);
  return 0;
}

void ReportFailedLines(int failed) {
  ReportMessage(FormatMessageText(IDS_LOAD_LINES_FAILED, ncEngine.inputName.c_str(), failed,
                                  ncEngine.lineCount, ncEngine.settings.LogFile.c_str()));
}

}  // namespace

bool OpenClTextInput(const std::string& path, bool rebuild, const std::string& contents) {
  NcEngineState& e = ncEngine;
  CloseSimulationInput();
  std::string reason;
  e.inputFile = OpenRegularFile(contents.empty() ? path : contents, "r", reason);
  if (e.inputFile == nullptr) {
    ReportMessage(FormatMessageText(IDS_LOAD_UNABLE_TO_OPEN, path.c_str(), reason.c_str()));
    return false;
  }
  SkipByteOrderMark(e.inputFile);
  if (std::setvbuf(e.inputFile, nullptr, _IOFBF, kReadBufferSize) != 0)
    ReportMessage(NcText(IDS_RUN_NO_BUFFER));
  // A binary file is refused at its first block: it may hold no line end
  // for gigabytes.
  if (StartsWithBinaryData(e.inputFile)) {
    ReportBinaryData(path);
    CloseSimulationInput();
    return false;
  }
  std::string line;
  bool whole = true;
  while (ReadToolpathTextLine(e.inputFile, line, whole)) {
    if (!IsToolpathTextLine(line)) {
      ReportBinaryData(path);
      CloseSimulationInput();
      return false;
    }
    const std::int16_t code = ProcessInputLine(line, whole ? InputLine::kWhole : InputLine::kTooLong, rebuild);
    if (code == kAptStopMotion) return true;
    if (code == kAptStopBadGoto) return false;
  }
  return true;
}

int ReadNextMotion() {
  NcEngineState& e = ncEngine;
  e.currentTool = aptReader.currentTool;
  e.currentCutter = e.currentTool != nullptr ? e.currentTool->cutter : nullptr;
  e.currentMotion = aptReader.lastMotion;
  const ClMotion* standing = e.currentMotion;
  std::string line;
  InputLine kind = InputLine::kWhole;
  int failed = 0;
  std::int16_t code = 0;
  bool used = false;
  while (!used) {
    if (!NextInputLine(line, kind)) {
      used = true;
      break;
    }
    code = ProcessInputLine(line, kind, false);
    if (code == kAptStopMotion) break;
    if (code == kAptStopRejected || code == kAptStopBadGoto) ++failed;
  }
  if (failed > 0) ReportFailedLines(failed);
  if (!e.externalInput && e.inputFile != nullptr && std::ferror(e.inputFile)) {
    ReportMessage(FormatMessageText(IDS_LOAD_READ_ERROR, e.inputName.c_str()));
    return 0;
  }
  if (code == kStopInternalError) {
    ReportMessage(FormatMessageText(IDS_RUN_READ_ERROR_QUOTED, e.inputName.c_str()));
    return 0;
  }
  if (used) return EndOfInput();
  if (aptReader.lastMotion != nullptr && aptReader.lastMotion != standing) AlignTurningSetup();
  return 1;
}

bool SimulateNextMotion() {
  const NcEngineState& e = ncEngine;
  if (e.runTimeRead && e.subSteps <= 0 && !e.moreBuffered && ReadNextMotion() == 0) return true;
  return SimulateMotion() || !e.running;
}
