// MacroInterpreter: the variables of one level of custom macro execution
// (the main program, or one macro call) over its emulator: the local
// variables #0 to #33, the flags of expression reading, and the reading of
// macro statements, call blocks and "#" substitutions in program blocks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class GcodeEmulator;

inline constexpr int kLocalVariables = 34;
// Loops are numbered DO1 to DO3, each closed by the END of its number.
inline constexpr int kMostLoopNumber = 3;

// What a program line asks for once its macro statements are run.
struct MacroLine {
  enum Kind { kBlock, kDone, kGoto, kWhile, kEnd, kError };
  Kind kind = kBlock;
  std::string block;       // kBlock: the block to interpret, variables replaced by their values
  int number = 0;          // kGoto: the sequence number; kWhile, kEnd: the loop's DO number
  bool condition = false;  // kWhile: whether the loop runs
  std::string error;       // kError: what is wrong with the line
  std::vector<std::string> notes;  // what was not read as written, the line still run
};

// The text between "[" at pos and its matching "]" (or the end of the
// text); pos is left after the "]".
std::string ReadBracketed(const std::string& text, std::size_t& pos);

class MacroInterpreter {
 public:
  explicit MacroInterpreter(GcodeEmulator& emulator) : emulator_(emulator) {}

  // The value of the expression at pos, pos moved past what was read. An
  // unknown word gives -1; an empty expression 0; each is noted in notes, as
  // is text the reading stopped at. In IF mode the value also sets the
  // condition.
  float Evaluate(const std::string& text, std::size_t& pos);
  // Local below 34, common up to 4000, system variable above; 0 otherwise.
  float VariableValue(long number) const;
  // Whether the variable was given a value (a kept system variable always is).
  bool HasValue(long number) const;

  // The words of a call block (the text after the calling G or M word):
  // P the program number, L the repeat count, and for a macro call the
  // argument letters into local variables (one without a value gives 0, with
  // a note). -1 for more than 10 sets of I, J, K; 0 for a text of fewer than
  // 2 characters; else 1.
  int ParseCallBlock(const std::string& text, bool withArguments);
  // Runs the line's assignment, condition or loop statement, or gives the
  // line back as a block with its variables and bracketed expressions
  // replaced by their values.
  MacroLine ExecuteMacroLine(const std::string& line);

  float locals[kLocalVariables] = {};
  bool localSet[kLocalVariables] = {};
  bool operandSeen = false;
  bool negateNext = false;
  bool variableNext = false;
  bool inIf = false;
  bool condition = false;
  bool comparisonSeen = false;  // a comparison word read since the condition began
  bool dividedByZero = false;  // set by an evaluation that divided by zero
  std::string programNumber;  // the digits of the call's P word
  int repeat = 1;             // the call's L word; -1 when L has no count
  std::string unread;         // the call block's text where its reading stopped
  // What the expressions read since the line began did not read as written.
  std::vector<std::string> notes;

 private:
  float EvaluateAt(const std::string& text, std::size_t& pos, int depth);
  void NoteUnread(const std::string& text, std::size_t pos, bool anyNode);
  bool Assign(const std::string& text, std::size_t& pos, MacroLine& result);
  bool NoValueIn(float value, MacroLine& result);
  bool ReadCondition(const std::string& text, std::size_t& pos, MacroLine& result);
  bool Substitute(const std::string& text, std::string& block, MacroLine& result);
  MacroLine RunStatement(const std::string& line);
  bool BracketLeftOpen(const std::string& text) const;
  void ReadLoopNumber(const std::string& text, std::size_t& pos, MacroLine::Kind kind, MacroLine& result);
  void SetLocal(int number, float value);

  GcodeEmulator& emulator_;
};
