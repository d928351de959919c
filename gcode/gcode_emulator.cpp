#include "gcode/gcode_emulator.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>

#include "engine/messages.h"
#include "gcode/cl_writer.h"

#include "foundation/regular_file.h"
#include "foundation/same_file.h"

GcodeEmulator::GcodeEmulator()
    : commonVariables_(kLastCommonVariable - kFirstCommonVariable + 1, 0.0f),
      commonSet_(commonVariables_.size(), false) {
  config_.SetStandardIso();
  block_.Reset(linesRead_);
  mainProgram_.macro = &mainMacro_;
}

GcodeEmulator::~GcodeEmulator() {
  CloseFiles();
  if (input_ != nullptr) std::fclose(input_);
  records_.DeleteAll();
}

void GcodeEmulator::CloseFiles() {
  outputFile_.reset();
  output_ = nullptr;
  CloseLog();
}

std::FILE* GcodeEmulator::OpenInput(const std::string& name) {
  inputName_ = name;
  if (input_ != nullptr) std::fclose(input_);
  std::string reason;
  input_ = OpenRegularTextFile(name, "r", reason);
  inputOpen_ = input_ != nullptr;
  inputError_ = reason;
  inputStamp_ = StampOf(input_);
  if (inputOpen_) linesRead_ = 0;
  ResetPrograms();
  return input_;
}

std::FILE* GcodeEmulator::OpenOutput(const std::string& name) {
  outputName_ = name;
  outputFile_ = std::make_unique<ReplacedFile>(name);
  output_ = outputFile_->Open();
  outputError_ = outputFile_->Error();
  return output_;
}

bool GcodeEmulator::CompleteOutput() {
  const bool written = outputFile_ != nullptr && outputFile_->Complete();
  if (outputFile_ != nullptr) outputError_ = outputFile_->Error();
  if (!written) outputFile_.reset();
  output_ = nullptr;
  return written;
}

std::string GcodeEmulator::PendingOutput() const {
  return outputFile_ != nullptr && output_ == nullptr ? outputFile_->WrittenPath() : std::string();
}

bool GcodeEmulator::PutOutputInPlace() {
  const bool placed = outputFile_ != nullptr && outputFile_->PutInPlace();
  if (outputFile_ != nullptr) outputError_ = outputFile_->Error();
  outputFile_.reset();
  return placed;
}

std::FILE* GcodeEmulator::OpenLog(const std::string& name) {
  logFile_ = std::make_unique<ReplacedFile>(name);
  log_ = logFile_->Open();
  logError_ = log_ != nullptr ? "" : logFile_->Error();
  if (log_ != nullptr) {
    std::fprintf(log_, "Pelmora Log file for input file:  %s\n", inputName_.c_str());
    std::fprintf(log_, "Pelmora Version 1.1\n\n\n");
  }
  return log_;
}

bool GcodeEmulator::CloseLog() {
  if (logFile_ == nullptr) return logError_.empty();
  if (log_ != nullptr && !logFile_->Commit()) logError_ = logFile_->Error();
  logFile_.reset();
  log_ = nullptr;
  return logError_.empty();
}

void GcodeEmulator::Log(const std::string& text) {
  if (log_ != nullptr) std::fputs(text.c_str(), log_);
}

void GcodeEmulator::LogProgramProblem(const std::string& line, int fileLine) {
  ++problemCount_;
  if (problemLines_.size() < kKeptProblemLines) {
    problemLines_.push_back(line);
    problemFileLines_.push_back(fileLine);
  }
  Log(line + "\n");
}

void GcodeEmulator::LogBlockLine(const std::string& line, bool problem) {
  if (problem) {
    LogProgramProblem(line, block_.current.place.fileLine);
  } else {
    Log(line + "\n");
  }
}

std::string GcodeEmulator::PlacedLine(const char* kind, const ProgramPlace& place, const std::string& what) const {
  const std::string number = place.number >= 0 ? " (" + std::string(1, config_.LetterOf(LineNumber)) +
                                                     std::to_string(place.number) + ")"
                                               : "";
  return std::string(kind) + ":\tLine " + std::to_string(place.fileLine) + number + " -  " + what;
}

void GcodeEmulator::LogProblem(const char* kind, const ProgramPlace& place, const std::string& what) {
  LogProgramProblem(PlacedLine(kind, place, what));
}

void GcodeEmulator::LogBlockNote(const std::string& what) {
  Log(PlacedLine("Note", block_.current.place, what) + "\n");
}

int GcodeEmulator::ReadBlock() {
  if (!inputOpen_) {
    if (OpenInput(inputName_) == nullptr) return -2;
  }
  if (!PrepareNextLine()) return -1;
  block_.previous = block_.current;
  for (;;) {
    ProgramCall& program = CurrentProgram();
    // The main program's line numbers count its lines, also after a jump.
    if (calls_.empty()) linesRead_ = program.line;
    program.lineStart = program.next;
    if (block_.current.Read(program.file, program.line, linesRead_)) {
      program.next += static_cast<long>(block_.current.bytes);
      program.line = block_.current.lineNumber;
      const LineLetters letters = ProgramLineLetters();
      const long number = LeadingWordNumber(block_.current.text, letters.sequence, letters);
      if (number >= 0) block_.current.place.number = static_cast<std::int32_t>(number);
      NoteLineRead(program);
      const long next = LeadingWordNumber(block_.current.text, letters.program, letters);
      if (!calls_.empty() && next >= 0) NoteCallWithoutEnd(program, "into O" + std::to_string(next));
      return 1;
    }
    // A called program without its end returns at the end of the file.
    if (calls_.empty()) return -1;
    NoteCallWithoutEnd(program, "to the end of the file");
    ReturnFromCall();
  }
}

int GcodeEmulator::LoadController(const std::string& name) {
  // An empty file, a folder or a named pipe is no controller either,
  // though nothing in it is refused line by line.
  const std::string why = ControllerConfig::FileProblem(name);
  const int result = why.empty() ? config_.Read(name) : -1;
  controllerName_ = name;
  controllerFallback_.clear();
  if (result == -1) {
    config_.SetStandardIso();
    const std::string line = "Unable to read " + name + " file. Initialized to ISO" + (why.empty() ? "" : "\n\t" + why);
    LogProgramProblem(line);
    // A file that is there but refused is named in each conversion under
    // the ISO controller; an absent one leaves it without a word, as when a
    // job names the standard file and none is at hand.
    std::error_code error;
    if (std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found)
      controllerFallback_ = line;
  }
  return result;
}

int GcodeEmulator::CloseInput() {
  if (input_ != nullptr) std::fclose(input_);
  input_ = nullptr;
  linesRead_ = 0;
  inputName_.clear();
  inputError_.clear();
  inputOpen_ = false;
  block_.Reset(linesRead_);
  ResetPrograms();
  return 1;
}

int GcodeEmulator::Rewind() {
  if (input_ != nullptr) std::fclose(input_);
  input_ = nullptr;
  linesRead_ = 0;
  inputOpen_ = false;
  block_.Reset(linesRead_);
  std::string reason;
  input_ = OpenRegularTextFile(inputName_, "r", reason);
  inputOpen_ = input_ != nullptr;
  inputError_ = reason;
  inputStamp_ = StampOf(input_);
  ResetPrograms();
  return inputOpen_ ? 1 : 0;
}

void GcodeEmulator::NoteInputChanged() {
  if (input_ == nullptr || !inputError_.empty()) return;
  const std::string change = ChangeSince(inputStamp_, input_);
  if (!change.empty()) inputError_ = "it was changed while it was read (" + change + ")";
}

void GcodeEmulator::SetBlockText(const std::string& text) {
  block_.previous = block_.current;
  block_.current.text = text;
  block_.current.atEnd = false;
  block_.current.tooLong = false;
}

float GcodeEmulator::GetSystemVariable(std::uint16_t number) const {
  if (number == kUnitsVariable) return static_cast<float>(block_.modal.pendingUnits);
  if (number == kSpindleSpeedVariable) return static_cast<float>(block_.modal.speed);
  return 0.0f;
}

float GcodeEmulator::CommonVariable(long number) const {
  if (number < kFirstCommonVariable || number > kLastCommonVariable) return 0.0f;
  return commonVariables_[static_cast<std::size_t>(number - kFirstCommonVariable)];
}

bool GcodeEmulator::CommonVariableSet(long number) const {
  if (number < kFirstCommonVariable || number > kLastCommonVariable) return false;
  return commonSet_[static_cast<std::size_t>(number - kFirstCommonVariable)];
}

void GcodeEmulator::SetCommonVariable(long number, float value) {
  if (number < kFirstCommonVariable || number > kLastCommonVariable) return;
  commonVariables_[static_cast<std::size_t>(number - kFirstCommonVariable)] = value;
  commonSet_[static_cast<std::size_t>(number - kFirstCommonVariable)] = true;
}

int GcodeEmulator::WriteClText(const std::string& text) {
  if (output_ != nullptr) std::fputs(text.c_str(), output_);
  return 1;
}

void GcodeEmulator::ResetProgramState() {
  problemCount_ = 0;
  problemLines_.clear();
  problemFileLines_.clear();
  // Each program names its own unknown codes and letters.
  std::fill(std::begin(reportedG_), std::end(reportedG_), 0);
  std::fill(std::begin(reportedM_), std::end(reportedM_), 0);
  std::fill(std::begin(reportedLetters_), std::end(reportedLetters_), 0);
  reportedFractions_.clear();
  records_.DeleteAll();
  records_.RemoveAll();
  block_.Reset(linesRead_);
  block_.ApplyConfig(config_);
  clState_ = ClWriterState{};
  programHasText_ = false;
  programClosed_ = false;
}

bool GcodeEmulator::ProgramEnded() const {
  return block_.modal.programState == ProgramEnd || block_.modal.programState == EndProgram;
}

void GcodeEmulator::FormatCl(MotionRecord& record, std::vector<std::string>& lines) {
  record.FormatCl(lines, job_, clState_);
}

void GcodeEmulator::NoteProgramClosing() {
  const std::string& text = block_.current.text;
  const std::size_t first = text.find_first_not_of(" \t");
  const char mark = config_.LetterOf(ProgramBeginEnd);
  if (calls_.empty() && programHasText_ && mark != 0 && first != std::string::npos && text[first] == mark) {
    programClosed_ = true;
  }
}

bool GcodeEmulator::ProgramEndedWhole() const {
  return programHasText_ && !programStopped_ && (programClosed_ || ProgramEnded());
}

// A tape cut off in transfer, or a file still being written, ends where it
// stops; a controller would wait for the rest. The last line read is named.
void GcodeEmulator::NoteProgramCutShort() {
  if (input_ == nullptr || !programHasText_ || programStopped_ || ProgramEndedWhole()) return;
  std::vector<std::string> ends;
  for (const int function : {EndProgram, ProgramEnd}) {
    if (config_.MDefined(function))
      ends.push_back(FormatText("%c%g", config_.LetterOf(MiscFunctionCode), config_.mFunctions[function].code));
  }
  if (const char mark = config_.LetterOf(ProgramBeginEnd); mark != 0) ends.push_back(std::string("a closing ") + mark);
  std::string listed;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    listed += (i == 0 ? "" : i + 1 == ends.size() ? " or " : ", ") + ends[i];
  }
  LogBlockProblem("Error", "the program ends without " + listed +
                               ": it may be cut off, and was converted only as far as it goes");
}

int GcodeEmulator::ConvertFile(const std::string& programName, const std::string& clName) {
  return ConvertFileAside(programName, clName) == 1 && PutOutputInPlace() ? 1 : -1;
}

int GcodeEmulator::ConvertFileAside(const std::string& programName, const std::string& clName) {
  if (programName.empty()) return -1;
  outputFile_.reset();
  outputError_ = OutputOverInput({{"CL file", clName}, {"conversion log", kConversionLogName}},
                                 {{"program", programName},
                                  {"job file", job_->jobFileName},
                                  {"controller file", controllerName_},
                                  {"machine file", hasMachine_ ? machineModelFile_ : ""}});
  if (outputError_.empty() && !ConversionMayReplace(clName))
    outputError_ = clName + " is kept: it was not written by this converter (its first line is not the \"PPRINT "
                            "Reverse post processing file\" header)";
  if (!outputError_.empty()) return -1;
  ResetProgramState();
  OpenInput(programName);
  OpenOutput(clName);
  OpenLog(kConversionLogName);
  // A controller loaded before the conversion had no log to name its fallback in.
  if (!controllerFallback_.empty()) LogProgramProblem(controllerFallback_);
  WriteClHeader(output_, inputName_);
  while (ReadBlock() >= 0) {
    NoteProgramClosing();
    InterpretBlock();
    MakeRecords();
    const int written = WriteRecordList(records_, output_, job_, clState_);
    if (runAgain_) clLinesRunAgain_ += written;
    if (ProgramEnded()) break;
  }
  // A program without an end code leaves its last compensated move open.
  FinishRecords();
  WriteRecordList(records_, output_, job_, clState_, true);
  records_.DeleteAll();
  records_.RemoveAll();
  if (input_ != nullptr && !programHasText_) {
    LogProgramProblem("Warning:\tthe program holds no blocks; the CL file has its header only");
  }
  NoteProgramCutShort();
  // A whole program's CL reads as whole by itself too; one cut short or
  // stopped keeps its end open, as its program did.
  if (input_ != nullptr && ProgramEndedWhole()) WriteClEnd(output_, Sequence());
  if (input_ != nullptr) std::fclose(input_);
  input_ = nullptr;
  inputOpen_ = false;
  ResetPrograms();
  const bool written = CompleteOutput();
  CloseLog();
  return written ? 1 : -1;
}
