#include "app/program_content_check.h"

#include <cstdio>

#include "app/app_message.h"
#include "app/program_extension.h"
#include "apt/inc_reader.h"
#include "apt/process_line.h"
#include "foundation/regular_file.h"
#include "gcode/gcode_job.h"
#include "machine/job_road.h"
#include "verify/run/toolpath_read.h"

namespace {

// Up to the first line of a statement; a line the reader refuses whole
// (too long, not text) is left to it.
bool HoldsStatementText(std::FILE* file) {
  std::string line;
  bool whole = true;
  bool commentOpen = false;
  while (ReadToolpathTextLine(file, line, whole))
    if (!whole || !IsToolpathTextLine(line) || AptLineHoldsStatementText(line.c_str(), commentOpen)) return true;
  return false;
}

std::string AptClContentProblem(const std::string& path) {
  std::string reason;
  std::FILE* file = OpenRegularFile(path, "r", reason);
  if (file == nullptr) return "";
  // The reader looks past a byte-order mark, then at the first block.
  SkipByteOrderMark(file);
  const bool binary = StartsWithBinaryData(file);
  const bool statement = binary || HoldsStatementText(file);
  std::fclose(file);
  if (binary) return BinaryDataText(path);
  return statement ? "" : NoStatementText(path);
}

std::string IncContentProblem(const std::string& path) {
  std::string reason;
  std::FILE* file = OpenRegularFile(path, "rb", reason);
  if (file == nullptr) return "";
  IncHeader header;
  const IncHeaderCheck check = IncReadHeader(header, file);
  std::fclose(file);
  return IncHeaderRefusal(check);
}

// The job road's refusals up to the conversion, on a job of its own: the
// current job belongs to the program that is open. The conversion's checks
// come after the NC Job Data sheet, too late to keep the cut part.
std::string GcodeContentProblem(const std::string& path, bool jobFile) {
  GcodeJob job;
  int result = 1;
  if (jobFile) {
    result = job.Read(path);
    if (result == 1 && !JobControllerProblem(job).empty()) result = kJobControllerNotRead;
  } else {
    job.fileName = path;
    job.gcodeFile = path;
  }
  if (result == 1 && !JobProgramReadable(job)) result = kJobFileNotOpened;
  return result == 1 ? "" : JobFailureText(result, path, job, "");
}

}  // namespace

bool CheckProgramContent(const std::string& path) {
  std::string extension;
  ProgramFileExtension(path, extension);
  std::string problem;
  switch (ClassifyInputExtension(extension)) {
    case InputRoad::kAptCl:
      problem = AptClContentProblem(path);
      break;
    case InputRoad::kGcodeOrJob:
      problem = GcodeContentProblem(path, extension == "job");
      break;
    case InputRoad::kInc:
      problem = IncContentProblem(path);
      break;
    case InputRoad::kNone:
      break;
  }
  if (problem.empty()) return true;
  ShowAppMessage(problem, kMbIconStop);
  return false;
}
