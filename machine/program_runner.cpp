// The program runner's course: blocks read when their records are used up,
// each record moved on the machine and formatted as CL lines, the lines
// handed out one at a time.
#include "machine/program_runner.h"

#include "gcode/cl_writer.h"
#include "gcode/current_job.h"
#include "gcode/gcode_job.h"
#include "gcode/motion_record.h"
#include "machine/machine_setup.h"

namespace {

std::unique_ptr<NcProgramRunner> runner;

bool HeldByCompensation(const MotionRecord& record) {
  return record.compensation == kCompLeft || record.compensation == kCompRight;
}

}  // namespace

NcProgramRunner::NcProgramRunner(GcodeJob* job) { emulator_.SetJob(job); }

NcProgramRunner::~NcProgramRunner() = default;

void NcProgramRunner::SetMode(int mode) {
  mode_ = mode;
  if (DrivesMachine()) MakeDriver();
}

void NcProgramRunner::MakeDriver() {
  if (!driver_) driver_ = std::make_unique<MachineDriver>();
}

int NcProgramRunner::Start(MachineSetup* setup, GcodeJob* job) {
  setup_ = setup;
  program_ = job != nullptr ? job->ProgramPath() : std::string();
  emulator_.SetJob(job);
  emulator_.CloseInput();
  emulator_.OpenInput(program_);
  if (job != nullptr && !job->controllerFile.empty()) emulator_.LoadController(job->controllerFile);
  // The controller read decides how blocks are read.
  emulator_.ResetProgramState();
  ResetRunState();
  if (DrivesMachine() && driver_) driver_->Attach(setup);
  return 1;
}

int NcProgramRunner::Step() {
  // The lines of the last record go to the verifier before another record
  // makes new ones.
  if (MakesCl() && PendingClLines() > 0) return 1;
  MotionRecord* record = NextRecord();
  if (record == nullptr && needBlock_) {
    if (!ReadRecords()) return 0;
    record = NextRecord();
  }
  if (record == nullptr) {
    needBlock_ = true;
    return 1;
  }
  needBlock_ = true;
  if (DrivesMachine() && driver_) {
    if (driver_->Move(record) == 0) return 0;
    toolChanged_ = toolChanged_ || driver_->ToolChanged();
    // An interpolated move keeps its record until the axes arrive.
    if (!driver_->Done()) return 1;
  }
  if (MakesCl()) {
    emulator_.FormatCl(*record, lines_);
    nextLine_ = 0;
    if (!lines_.empty()) needBlock_ = false;
  }
  emulator_.Records().Remove(record);
  delete record;
  return 1;
}

int NcProgramRunner::Restart() {
  if (DrivesMachine() && driver_ && driver_->Reset() == 0) return 0;
  emulator_.Rewind();
  emulator_.ResetProgramState();
  ResetRunState();
  return 1;
}

void NcProgramRunner::ResetMachine() {
  if (driver_) driver_->Restart();
}

void NcProgramRunner::Detach() {
  setup_ = nullptr;
  if (driver_) driver_->Attach(nullptr);
}

void NcProgramRunner::ForgetJob(const GcodeJob* job) {
  if (&emulator_.Job() == job) emulator_.SetJob(nullptr);
}

int NcProgramRunner::NextClLine(std::string& out) {
  if (PendingClLines() == 0) return -1;
  out = lines_[nextLine_++];
  return 1;
}

bool NcProgramRunner::MachineNeedsRedraw() {
  const bool changed = toolChanged_;
  toolChanged_ = false;
  return changed;
}

MotionRecord* NcProgramRunner::NextRecord() const {
  MotionRecord* record = emulator_.Records().First();
  if (record != nullptr && HeldByCompensation(*record) && !programEnded_) return nullptr;
  return record;
}

bool NcProgramRunner::ReadRecords() {
  if (programEnded_) return false;
  const bool read = emulator_.ReadBlock() >= 0;
  if (read) {
    emulator_.InterpretBlock();
    emulator_.MakeRecords();
  }
  programEnded_ = !read || emulator_.ProgramEnded();
  // Run as the program is read, a program saved over meanwhile ends where
  // it was cut, as if whole.
  if (programEnded_) emulator_.NoteInputChanged();
  // A program without an end code leaves its last compensated move open.
  return read || emulator_.FinishRecords().head != nullptr;
}

void NcProgramRunner::ResetRunState() {
  lines_.clear();
  // The verifier reads what a converted CL file begins with before the
  // first block, so that it cuts with the same tool shapes.
  if (MakesCl()) lines_ = ClHeaderLines(program_);
  nextLine_ = 0;
  needBlock_ = true;
  programEnded_ = false;
  toolChanged_ = false;
}

bool NcProgramRunner::ClSource::NextLine(std::string& line) {
  while (runner_.NextClLine(line) != 1) {
    if (!runner_.MakesCl() || runner_.Step() == 0) return false;
  }
  // The verifier's reader takes lines without their line end.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return true;
}

NcProgramRunner* ProgramRunner() { return runner.get(); }

void RecreateProgramRunner() {
  DeleteProgramRunner();
  runner = std::make_unique<NcProgramRunner>(currentGcodeJob);
  SetClLineSource(&runner->LineSource());
}

void DeleteProgramRunner() {
  if (!runner) return;
  SetClLineSource(nullptr);
  runner.reset();
}

void DetachProgramRunner() {
  if (runner) runner->Detach();
}
