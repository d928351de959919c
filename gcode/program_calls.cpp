// Subprogram and macro calls, jumps and loops: the emulator reads each
// block from the program level on top of its call stack, so the blocks of a
// called program are interpreted, made into records and written in their
// place like any other. Jumps and call nesting are bounded, so that an
// endless loop or recursion ends with a message.
#include <algorithm>
#include <cctype>
#include <string>

#include "gcode/gcode_emulator.h"
#include "gcode/gcode_text.h"

namespace {

constexpr std::size_t kProgramLineChars = 254;

// The number after the letter at the start of the line (blanks and a block
// skip "/" passed), or -1.
long LeadingWordNumber(const std::string& line, char letter) {
  std::size_t pos = line.find_first_not_of(" \t/");
  if (pos == std::string::npos || line[pos] != letter) return -1;
  const std::size_t start = ++pos;
  while (pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos]))) ++pos;
  if (pos == start || pos - start > 9) return -1;
  return LeadingInteger(line.substr(start, pos - start));
}

// The DO number of an END statement on the line, or -1.
long EndNumber(const std::string& line, char sequenceLetter) {
  std::size_t pos = line.find_first_not_of(" \t");
  if (pos != std::string::npos && line[pos] == sequenceLetter) {
    pos = line.find_first_not_of("0123456789", pos + 1);
    pos = pos == std::string::npos ? pos : line.find_first_not_of(" \t", pos);
  }
  if (pos == std::string::npos || line.compare(pos, 3, "END") != 0) return -1;
  return LeadingWordNumber(line.substr(pos + 2), 'D');
}

}  // namespace

ProgramCall& GcodeEmulator::CurrentProgram() { return calls_.empty() ? mainProgram_ : *calls_.back(); }

void GcodeEmulator::ResetPrograms() {
  calls_.clear();
  pendingCall_.reset();
  pendingRepeats_ = 1;
  jumps_ = 0;
  programStopped_ = false;
  mainProgram_.file = input_;
  mainProgram_.line = 0;
  mainProgram_.loops.clear();
}

void GcodeEmulator::StopProgram(const std::string& why) {
  LogBlockProblem("Error", why + "; the program ends");
  programStopped_ = true;
}

// Every jump back and every repetition counts; past the bound the program
// is taken to loop without end.
bool GcodeEmulator::CountJump() {
  if (++jumps_ <= kMostJumps) return true;
  StopProgram("more than " + std::to_string(kMostJumps) + " jumps and repetitions");
  return false;
}

// Reads lines from the program's file at from until one is accepted;
// the file is left at the start of that line.
bool GcodeEmulator::SeekLine(ProgramCall& program, long from, int fromLine, long until,
                             const std::function<bool(const std::string&)>& accept) {
  std::fseek(program.file, from, SEEK_SET);
  int line = fromLine;
  for (;;) {
    const long start = std::ftell(program.file);
    if (until >= 0 && start >= until) return false;
    std::optional<std::string> text = ReadTextLine(program.file, kProgramLineChars);
    if (!text) return false;
    if (!text->empty() && text->back() != '\n') {
      // The rest of an over-long line is no line of its own.
      while (text && !text->empty() && text->back() != '\n') text = ReadTextLine(program.file, kProgramLineChars);
    }
    if (text && accept(*text)) {
      std::fseek(program.file, start, SEEK_SET);
      program.line = line;
      return true;
    }
    ++line;
  }
}

void GcodeEmulator::JumpToSequence(int number) {
  ProgramCall& program = CurrentProgram();
  if (program.file == nullptr) return LogBlockProblem("Error", "GOTO outside a program file; line skipped");
  if (!CountJump()) return;
  const char letter = config.LetterOf(LineNumber);
  const auto isLabel = [&](const std::string& line) { return LeadingWordNumber(line, letter) == number; };
  const long here = std::ftell(program.file);
  const int hereLine = program.line;
  // Forward from here, then from the start of the program up to here.
  if (SeekLine(program, here, hereLine, -1, isLabel)) return;
  if (SeekLine(program, program.start, program.startLine, here, isLabel)) return;
  std::fseek(program.file, here, SEEK_SET);
  program.line = hereLine;
  StopProgram("sequence number " + std::string(1, letter) + std::to_string(number) + " not found");
}

void GcodeEmulator::RunLoopStatement(const MacroLine& statement) {
  ProgramCall& program = CurrentProgram();
  if (program.file == nullptr) return LogBlockProblem("Error", "loop outside a program file; line skipped");
  if (statement.kind == MacroLine::kWhile) {
    std::erase_if(program.loops, [&](const ProgramCall::Loop& l) { return l.number == statement.number; });
    if (statement.condition) {
      program.loops.push_back({statement.number, program.lineStart, program.line - 1});
      return;
    }
    // Past the END of the loop.
    const char letter = config.LetterOf(LineNumber);
    const auto isEnd = [&](const std::string& line) { return EndNumber(line, letter) == statement.number; };
    if (!SeekLine(program, std::ftell(program.file), program.line, -1, isEnd)) {
      return StopProgram("WHILE without END" + std::to_string(statement.number));
    }
    ReadTextLine(program.file, kProgramLineChars);
    ++program.line;
    return;
  }
  auto loop = std::find_if(program.loops.rbegin(), program.loops.rend(),
                           [&](const ProgramCall::Loop& l) { return l.number == statement.number; });
  if (loop == program.loops.rend()) return LogBlockProblem("Error", "END without WHILE; line skipped");
  if (!CountJump()) return;
  std::fseek(program.file, loop->start, SEEK_SET);
  program.line = loop->line;
  program.loops.erase(std::prev(loop.base()), program.loops.end());
}

// The words after M98 or G65: the call starts once the calling block's
// records are made.
void GcodeEmulator::CallProgram(const std::string& callText, bool macro) {
  auto interpreter = std::make_unique<MacroInterpreter>(*this);
  if (interpreter->ParseCallBlock(callText, macro) < 0) {
    return LogBlockProblem("Error", "more than 10 sets of I, J, K arguments; call skipped");
  }
  if (interpreter->programNumber.empty() || interpreter->programNumber.size() > 9) {
    return LogBlockProblem("Error", "call without a program number; call skipped");
  }
  pendingRepeats_ = interpreter->repeat;
  pendingNumber_ = LeadingInteger(interpreter->programNumber);
  pendingCall_ = macro ? std::move(interpreter) : nullptr;
  pendingIsCall_ = true;
}

void GcodeEmulator::StartPendingCall() {
  pendingIsCall_ = false;
  std::unique_ptr<MacroInterpreter> macro = std::move(pendingCall_);
  const std::string name = "O" + std::to_string(pendingNumber_);
  if (calls_.size() >= kMostNestedCalls) {
    return LogBlockProblem("Error", "calls nested deeper than " + std::to_string(kMostNestedCalls) + "; call of " +
                                        name + " skipped");
  }
  if (pendingRepeats_ < 1) return;
  auto call = std::make_unique<ProgramCall>();
  call->file = std::fopen(inputName_.c_str(), "r");
  call->ownsFile = true;
  const char letter = config.LetterOf(ProgramStartEnd);
  const auto isStart = [&](const std::string& line) { return LeadingWordNumber(line, letter) == pendingNumber_; };
  if (call->file == nullptr || !SeekLine(*call, 0, 0, -1, isStart)) {
    return LogBlockProblem("Error", "program " + name + " not found; call skipped");
  }
  ReadTextLine(call->file, kProgramLineChars);  // the program's own start line
  call->start = std::ftell(call->file);
  call->startLine = call->line + 1;
  call->line = call->startLine;
  call->repeatsLeft = std::min(pendingRepeats_, kMostRepeats);
  call->macro = macro ? macro.get() : CurrentProgram().macro;
  call->ownMacro = std::move(macro);
  calls_.push_back(std::move(call));
}

void GcodeEmulator::ReturnFromCall() {
  ProgramCall& call = *calls_.back();
  if (--call.repeatsLeft > 0 && CountJump()) {
    std::fseek(call.file, call.start, SEEK_SET);
    call.line = call.startLine;
    call.loops.clear();
    return;
  }
  calls_.pop_back();
}

// Before the next line is read: the return of an M99 block, the start of a
// call, or the end of the program.
bool GcodeEmulator::PrepareNextLine() {
  if (block->programState == SubroutineEnd) {
    block->programState = MiscFunctionNotSet;
    if (calls_.empty()) {
      LogBlockProblem("Warning", "end of subprogram outside a call ends the program");
      programStopped_ = true;
    } else {
      ReturnFromCall();
    }
  }
  if (pendingIsCall_ && !programStopped_) StartPendingCall();
  return !programStopped_;
}
