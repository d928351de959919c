#include "app/program_content_check.h"

#include <cstdio>

#include "app/app_message.h"
#include "app/program_extension.h"
#include "engine/engine_state.h"
#include "engine/messages.h"
#include "foundation/regular_file.h"
#include "gcode/gcode_job.h"
#include "machine/job_road.h"
#include "resources/string_table.h"

namespace {

std::string AptClContentProblem(const std::string& path) {
  std::string reason;
  std::FILE* file = OpenRegularFile(path, "r", reason);
  if (file == nullptr) return "";
  // The reader looks past a byte-order mark, then at the first block.
  SkipByteOrderMark(file);
  const bool binary = StartsWithBinaryData(file);
  std::fclose(file);
  return binary ? FormatMessageText(IDS_LOAD_BINARY_DATA, path.c_str(), ncEngine.appTitle.c_str()) : "";
}

bool ReadableAsText(const std::string& path) {
  std::string reason;
  std::FILE* file = OpenRegularTextFile(path, "r", reason);
  if (file != nullptr) std::fclose(file);
  return file != nullptr;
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
  const std::string program = job.ProgramPath();
  if (result == 1 && !program.empty() && !ReadableAsText(program)) result = kJobFileNotOpened;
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
    case InputRoad::kInc:  // binary records: its reader tells what it refuses
    case InputRoad::kNone:
      break;
  }
  if (problem.empty()) return true;
  ShowAppMessage(problem, kMbIconStop);
  return false;
}
