// Subprogram and macro calls, jumps and loops: the emulator reads each
// block from the program level on top of its call stack, so the blocks of a
// called program are interpreted, made into records and written in their
// place like any other. Jumps, loops and calls find their lines through
// the index of the program file. The work of repetitions and call nesting
// are bounded, so that an endless loop or recursion ends with a message.
#include <algorithm>
#include <string>

#include "gcode/gcode_emulator.h"
#include "gcode/gcode_text.h"

ProgramCall& GcodeEmulator::CurrentProgram() { return calls_.empty() ? mainProgram_ : *calls_.back(); }

void GcodeEmulator::ResetPrograms() {
  calls_.clear();
  pendingCall_.reset();
  pendingRepeats_ = 1;
  returnSequence_ = -1;
  lineIndex_.Clear();
  runAgain_ = false;
  blocksRunAgain_ = 0;
  clLinesRunAgain_ = 0;
  programStopped_ = false;
  mainProgram_.file = input_;
  mainProgram_.next = 0;
  mainProgram_.furthest = 0;
  mainProgram_.readAgain = false;
  mainProgram_.line = 0;
  mainProgram_.loops.clear();
}

void GcodeEmulator::StopProgram(const std::string& why) {
  LogBlockProblem("Error", why + "; the program ends");
  programStopped_ = true;
}

// A block is run again when its line was read before at its own level or
// at a level that called it.
void GcodeEmulator::NoteLineRead(ProgramCall& program) {
  program.readAgain = program.lineStart < program.furthest;
  program.furthest = std::max(program.furthest, program.next);
  runAgain_ = mainProgram_.readAgain;
  for (const auto& call : calls_) runAgain_ = runAgain_ || call->readAgain;
  if (runAgain_) ++blocksRunAgain_;
}

// The work of the program's repetitions so far: past a bound the program is
// taken to loop without end.
bool GcodeEmulator::WithinBounds() {
  if (blocksRunAgain_ > bounds_.blocks) {
    StopProgram("more than " + std::to_string(bounds_.blocks) + " blocks run again");
  } else if (clLinesRunAgain_ > bounds_.clLines) {
    StopProgram("more than " + std::to_string(bounds_.clLines) + " CL lines written by blocks run again");
  }
  return !programStopped_;
}

// A block that starts with a comment is named by the words after it.
LineLetters GcodeEmulator::ProgramLineLetters() const {
  return {config_.LetterOf(LineNumber), config_.LetterOf(ProgramStartEnd), config_.LetterOf(CommentStart),
          config_.LetterOf(CommentEnd)};
}

const ProgramLineIndex& GcodeEmulator::LineIndex() {
  if (!lineIndex_.Built()) {
    lineIndex_.Build(inputName_, ProgramLineLetters());
  }
  return lineIndex_;
}

// The program goes on at the line that begins at offset, with line lines
// before it.
void GcodeEmulator::MoveTo(ProgramCall& program, long offset, int line) {
  std::fseek(program.file, offset, SEEK_SET);
  program.next = offset;
  program.line = line;
}

void GcodeEmulator::JumpToSequence(int number) {
  ProgramCall& program = CurrentProgram();
  if (program.file == nullptr) return LogBlockProblem("Error", "GOTO outside a program file; line skipped");
  const ProgramLineIndex& index = LineIndex();
  // Forward from here, then from the start of the program up to here.
  const ProgramLineIndex::Place* label = index.Find(ProgramLineIndex::kSequence, number, program.next);
  if (label == nullptr) label = index.Find(ProgramLineIndex::kSequence, number, program.start, program.next);
  if (label == nullptr) {
    return StopProgram("sequence number " + std::string(1, config_.LetterOf(LineNumber)) + std::to_string(number) +
                       " not found");
  }
  MoveTo(program, label->offset, label->line);
}

void GcodeEmulator::RunLoopStatement(const MacroLine& statement) {
  ProgramCall& program = CurrentProgram();
  if (program.file == nullptr) return LogBlockProblem("Error", "loop outside a program file; line skipped");
  if (statement.kind == MacroLine::kWhile) {
    std::erase_if(program.loops, [&](const ProgramCall::Loop& l) { return l.number == statement.number; });
    const ProgramLineIndex::Place* end = LineIndex().Find(ProgramLineIndex::kLoopEnd, statement.number, program.next);
    if (end == nullptr) {
      return LogBlockProblem("Error", "WHILE without END" + std::to_string(statement.number) +
                                          "; the lines after it run once");
    }
    if (statement.condition) {
      program.loops.push_back({statement.number, program.lineStart, program.line - 1});
    } else {
      MoveTo(program, end->after, end->line + 1);  // past the END of the loop
    }
    return;
  }
  auto loop = std::find_if(program.loops.rbegin(), program.loops.rend(),
                           [&](const ProgramCall::Loop& l) { return l.number == statement.number; });
  if (loop == program.loops.rend()) return LogBlockProblem("Error", "END without WHILE; line skipped");
  MoveTo(program, loop->start, loop->line);
  program.loops.erase(std::prev(loop.base()), program.loops.end());
}

// The words after M98 or G65: the call starts once the calling block's
// records are made.
void GcodeEmulator::CallProgram(const std::string& callText, bool macro) {
  auto interpreter = std::make_unique<MacroInterpreter>(*this);
  const int read = interpreter->ParseCallBlock(callText, macro);
  for (const std::string& note : interpreter->notes) LogBlockProblem("Warning", note);
  if (read < 0) {
    return LogBlockProblem("Error", "more than 10 sets of I, J, K arguments; call skipped");
  }
  if (interpreter->programNumber.empty() || interpreter->programNumber.size() > 9) {
    return LogBlockProblem("Error", "call without a program number; call skipped");
  }
  if (interpreter->repeat < 0) return LogBlockProblem("Error", "L without a repeat count; call skipped");
  const std::string& unread = interpreter->unread;
  if (!unread.empty() && unread[0] != config_.LetterOf(CommentStart)) {
    LogBlockProblem("Warning", "text " + unread + " after the call not read");
  }
  pendingRepeats_ = BoundedRepeats(interpreter->repeat);
  pendingNumber_ = LeadingInteger(interpreter->programNumber);
  pendingCall_ = macro ? std::move(interpreter) : nullptr;
  pendingIsCall_ = true;
}

int GcodeEmulator::BoundedRepeats(int repeats) {
  if (repeats <= kMostRepeats) return repeats;
  const std::string most = std::to_string(kMostRepeats);
  LogBlockProblem("Warning", "repeat count L above " + most + "; " + most + " repetitions made");
  return kMostRepeats;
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
  const ProgramLineIndex::Place* start = LineIndex().Find(ProgramLineIndex::kProgramStart, pendingNumber_, 0);
  auto call = std::make_unique<ProgramCall>();
  call->file = start != nullptr ? std::fopen(inputName_.c_str(), "r") : nullptr;
  call->ownsFile = true;
  if (call->file == nullptr) return LogBlockProblem("Error", "program " + name + " not found; call skipped");
  // The program's own start line is not run.
  call->start = start->after;
  call->startLine = start->line + 1;
  MoveTo(*call, call->start, call->startLine);
  call->number = pendingNumber_;
  call->repeatsLeft = pendingRepeats_;
  call->macro = macro ? macro.get() : CurrentProgram().macro;
  call->ownMacro = std::move(macro);
  calls_.push_back(std::move(call));
}

// A called program runs until its M99; one without it is named once, where
// it runs on into the next program or ends with the file.
void GcodeEmulator::NoteCallWithoutEnd(ProgramCall& call, const std::string& where) {
  if (call.reportedNoEnd) return;
  call.reportedNoEnd = true;
  LogBlockProblem("Warning", "O" + std::to_string(call.number) + " has no M99; it runs on " + where);
}

void GcodeEmulator::ReturnFromCall() {
  ProgramCall& call = *calls_.back();
  if (--call.repeatsLeft > 0) {
    MoveTo(call, call.start, call.startLine);
    call.loops.clear();
    return;
  }
  calls_.pop_back();
}

// Before the next line is read: the return of an M99 block, the start of a
// call, or the end of the program.
bool GcodeEmulator::PrepareNextLine() {
  // The end of a subprogram read in a call (the main program's ends it as
  // its end code does).
  if (block_.modal.programState == SubroutineEnd && !calls_.empty()) {
    block_.modal.programState = MiscFunctionNotSet;
    // "M99 Pn" goes on at sequence number n of the calling program.
    const std::size_t depth = calls_.size();
    ReturnFromCall();
    if (calls_.size() < depth && returnSequence_ >= 0) JumpToSequence(returnSequence_);
    returnSequence_ = -1;
  }
  if (pendingIsCall_ && !programStopped_) StartPendingCall();
  return !programStopped_ && WithinBounds();
}
