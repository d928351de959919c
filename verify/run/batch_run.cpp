#include "verify/run/batch_run.h"

#include <cerrno>
#include <cstdio>

#include "foundation/regular_file.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/toolpath.h"
#include "foundation/bounded_line.h"
#include "resources/string_table.h"
#include "verify/files/wip_file.h"
#include "verify/run/run_control.h"

namespace {

// Kind of the programs a batch file names: APT CL text.
constexpr int kBatchProgramKind = 1;
// A line names a program: no path is longer.
constexpr std::size_t kBatchMaxLine = 4096;

std::FILE* batchFile = nullptr;
std::string batchPath;
int batchLine = 0;
bool batchLineTooLong = false;

// The next line that names something, without its line end; false at the
// end of the file, and at a line too long to name a program, which is
// reported.
bool NextBatchLine(std::string& line) {
  if (batchFile == nullptr) return false;
  for (;;) {
    const LineRead read = ReadBoundedLine(batchFile, line, kBatchMaxLine);
    if (read == LineRead::kEnd) return false;
    ++batchLine;
    if (read == LineRead::kTooLong) {
      batchLineTooLong = true;
      ReportMessage(FormatMessageText(IDS_LINE_TOO_LONG, batchLine, batchPath.c_str(), static_cast<int>(kBatchMaxLine)));
      return false;
    }
    if (!line.empty()) return true;
  }
}

void ReportOpenFailure(const std::string& path, const std::string& reason) {
  ReportMessage(FormatMessageText(IDS_BATCH_OPEN_FAILED, path.c_str(), reason.c_str()));
}

void WriteFinishedProgramWip() {
  NcEngineState& e = ncEngine;
  if (e.programWipName.empty()) return;
  const std::string kept = e.currentWipName;
  e.currentWipName = e.programDirectory + e.programWipName;
  WriteWipFile();
  e.currentWipName = kept;
}

}  // namespace

void CloseBatchFile() {
  if (batchFile != nullptr) std::fclose(batchFile);
  batchFile = nullptr;
}

bool ReadBatchFile(const std::string& path) {
  CloseBatchFile();
  std::string reason;
  batchFile = OpenRegularFile(path, "r", reason);
  batchPath = path;
  batchLine = 0;
  batchLineTooLong = false;
  if (batchFile == nullptr) {
    ReportOpenFailure(path, reason);
    return false;
  }
  std::string program;
  if (!NextBatchLine(program)) {
    CloseBatchFile();
    errno = ENODATA;
    if (!batchLineTooLong) ReportOpenFailure(path, SysErrorText());
    return false;
  }
  ncEngine.runState = kNcRunBatchPrepared;
  return NcHost().LoadToolpath(program, kBatchProgramKind);
}

void NcStopBatchRun() {
  if (ncEngine.runState == kNcRunBatch) ncEngine.runState = kNcRunBatchPrepared;
}

void RunNextBatchEntry() {
  NcEngineState& e = ncEngine;
  WriteFinishedProgramWip();
  std::string program;
  if (!NextBatchLine(program)) {
    e.runState = kNcRunOrdinary;
    CloseBatchFile();
    StopSimulationRun();
    return;
  }
  const std::uint8_t recording = e.recording;
  ResetSimulation();
  NcHost().LoadToolpath(program, kBatchProgramKind);
  NcSimMode();
  // The next program gets a recording of its own.
  if (recording) e.recording = 1;
}
