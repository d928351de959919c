// Macro statements of program lines: "#" assignments, IF conditions with
// GOTO or THEN, WHILE loops and their END, and the substitution of
// variables and bracketed expressions into ordinary blocks; and the words
// of a G65 or M98 call block.
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/messages.h"
#include "gcode/gcode_emulator.h"
#include "gcode/gcode_text.h"
#include "gcode/macro_interpreter.h"

namespace {

// Decides what one program line asks for: a macro statement is carried out or reported as a jump
// or loop, and an ordinary block comes back as text with its values written in. ExecuteMacroLine
// gathers the notes around RunStatement, which refuses open brackets, passes a sequence number and
// branches on the leading "#" or keyword. The helpers read left to right, each moving a shared
// position past what it took. Side results of an evaluation travel through members, so condition
// must be read before the next expression is evaluated. Call blocks take a separate path,
// ParseCallBlock, which fills the local variables.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

void PassBlanks(const std::string& text, std::size_t& pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
}

std::string Digits(const std::string& text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// Blanks are not passed here, so the caller must stand on the word itself; "GOTO100" gives GOTO
// and leaves pos on the 1.
std::string UpperWord(const std::string& text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsUpper(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// A number of at most nine digits, -1 for none.
long NumberOf(const std::string& digits) {
  // Nine digits fit a 32-bit int, so the callers' casts keep the value; a longer number gives -1
  // like a missing one.
  return digits.empty() || digits.size() > 9 ? -1 : LeadingInteger(digits);
}

// Argument letters of a macro call and their local variables.
int ArgumentVariable(char letter) {
  static const char* const letters = "ABCIJKDEFHMQRSTUVWXYZ";
  // Runs parallel to letters: D is at index 6 and so fills #7. An entry added to one must be added
  // at the same place in the other.
  static const int variables[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
  // strchr also finds the closing zero of the string, so without this test a zero letter would
  // index past the end of variables.
  const char* at = letter != 0 ? std::strchr(letters, letter) : nullptr;
  return at != nullptr ? variables[at - letters] : -1;
}

}  // namespace

// Returns 0 for text under two characters, -1 for too many I, J, K sets and otherwise 1, even when
// it stopped early and left the rest in unread. Locals set before a stop stay set.
int MacroInterpreter::ParseCallBlock(const std::string& callText, bool withArguments) {
  const std::string text = WithoutLineEnd(callText);
  repeat = 1;
  unread.clear();
  if (text.size() < 2) return 0;
  int counts[3] = {};
  for (char c : text) {
    if (c == 'I' || c == 'J' || c == 'K') ++counts[c - 'I'];
  }
  const bool typeTwo = counts[0] > 1 || counts[1] > 1 || counts[2] > 1;
  int set = 0;            // the I, J, K set being filled, from 1
  // Starting at 3 makes the first I, J or K open set 1, whichever letter it is.
  int setHas = 3;         // 0 none, 1 I, 2 J, 3 K of that set read
  std::size_t pos = 0;
  for (;;) {
    PassBlanks(text, pos);
    if (pos >= text.size()) return 1;
    const std::size_t wordStart = pos;
    const char letter = text[pos++];
    PassBlanks(text, pos);
    if (letter == 'P' || letter == 'L') {
      const std::string digits = Digits(text, pos);
      // Kept as text, so leading zeros survive: P0100 gives "0100".
      if (letter == 'P') programNumber = digits;
      if (letter == 'L') repeat = static_cast<int>(NumberOf(digits));
      continue;
    }
    const int variable = withArguments ? ArgumentVariable(letter) : -1;
    // G, N and O are no arguments and end the read here, so callText has to start after the call's
    // own code.
    if (variable < 0) {
      unread = text.substr(wordStart);
      return 1;
    }
    std::size_t end = pos;
    while (end < text.size() && (IsDigit(text[end]) || text[end] == '.' || text[end] == '-' || text[end] == '+')) ++end;
    const float value = static_cast<float>(LeadingNumber(text.substr(pos, end - pos)));
    if (end == pos) notes.push_back(std::string(1, letter) + " without a value; 0 passed");
    pos = end;
    const int ijk = letter == 'I' ? 1 : letter == 'J' ? 2 : letter == 'K' ? 3 : 0;
    if (typeTwo && ijk != 0) {
      // A letter not later than the last one of its set starts the next set.
      if (ijk <= setHas) {
        ++set;
        setHas = 0;
      }
      if (set > 10) return -1;
      setHas = ijk;
      SetLocal(3 * set + ijk, value);
    } else {
      SetLocal(variable, value);
    }
  }
}

void MacroInterpreter::SetLocal(int number, float value) {
  // The index is not checked here; callers must keep it within locals. The flag is separate from
  // the value, so a variable assigned NaN still counts as set.
  locals[number] = value;
  localSet[number] = true;
}

// Expects pos on the "#". A failure is written to result; on success the kind is left for the
// caller to set.
bool MacroInterpreter::Assign(const std::string& text, std::size_t& pos, MacroLine& result) {
  ++pos;  // the "#"
  const long number = NumberOf(Digits(text, pos));
  PassBlanks(text, pos);
  if (pos < text.size() && text[pos] == '=') ++pos;
  PassBlanks(text, pos);
  if (number < 0 || number > kLastCommonVariable) {
    result.kind = MacroLine::kError;
    result.error = "no variable to assign";
    return false;
  }
  // A division by zero leaves the variable without a value, so that no block
  // moves by it.
  float value = Evaluate(text, pos);
  const bool hasValue = !NoValueIn(value, result);
  // Infinity becomes NaN too. The store below still happens, so the variable does not keep its old
  // value after a failed assignment.
  if (!hasValue) value = std::numeric_limits<float>::quiet_NaN();
  if (number < kLocalVariables) {
    SetLocal(static_cast<int>(number), value);
  } else if (number >= kFirstCommonVariable) {
    emulator_.SetCommonVariable(number, value);
  }
  return hasValue;
}

// Whether value is no number, with the reason in result.
bool MacroInterpreter::NoValueIn(float value, MacroLine& result) {
  // The flag refuses even a finite value, and it is reset per statement, so one division by zero
  // also condemns later values of the same line.
  if (std::isfinite(value) && !dividedByZero) return false;
  result.kind = MacroLine::kError;
  result.error = dividedByZero ? "division by zero" : "a variable or expression has no finite value";
  return true;
}

// The return value only says whether the condition could be read; its truth is in the member
// condition. On success pos is past the blanks after the bracket, where UpperWord can start.
bool MacroInterpreter::ReadCondition(const std::string& text, std::size_t& pos, MacroLine& result) {
  PassBlanks(text, pos);
  if (pos >= text.size() || text[pos] != '[') {
    result.kind = MacroLine::kError;
    result.error = "condition without brackets";
    return false;
  }
  const std::string inner = ReadBracketed(text, pos);
  std::size_t innerPos = 0;
  inIf = true;
  condition = false;
  comparisonSeen = false;
  const float value = Evaluate(inner, innerPos);
  inIf = false;
  PassBlanks(text, pos);
  if (NoValueIn(value, result)) return false;
  // A value without a comparison is a condition only as 1 (true) or 0 (false).
  if (!comparisonSeen && value != 1.0f && value != 0.0f) {
    result.kind = MacroLine::kError;
    result.error = FormatText("condition [%s] is %g, neither 1 nor 0", inner.c_str(), value);
    return false;
  }
  return true;
}

// Variables and bracketed expressions become their values; a sign written
// right before a variable or a bracket belongs to the value ("-" negates
// it). Comments are copied as they are.
bool MacroInterpreter::Substitute(const std::string& text, std::string& block, MacroLine& result) {
  const char commentStart = emulator_.Config().LetterOf(CommentStart);
  const char commentEnd = emulator_.Config().LetterOf(CommentEnd);
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if (c != 0 && c == commentStart) {
      const std::size_t end = text.find(commentEnd, pos + 1);
      const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
      block += text.substr(pos, stop - pos);
      pos = stop;
      continue;
    }
    // "X-5" keeps its sign as plain text, while "X-#1" with #1 at -2.5 becomes "X2.500000";
    // copying the sign would give two in a row.
    const bool sign = (c == '-' || c == '+') && pos + 1 < text.size() && (text[pos + 1] == '#' || text[pos + 1] == '[');
    if (c != '[' && c != '#' && !sign) {
      block += c;
      ++pos;
      continue;
    }
    const bool negate = c == '-';
    if (sign) ++pos;
    float value = 0.0f;
    if (text[pos] == '[') {
      const std::string inner = ReadBracketed(text, pos);
      std::size_t innerPos = 0;
      value = Evaluate(inner, innerPos);
    } else {
      ++pos;
      const std::string digits = Digits(text, pos);
      if (digits.empty()) notes.push_back("# without a variable number; #0 used");
      const long number = digits.empty() ? 0 : NumberOf(digits);
      if (number < 0) {
        result.kind = MacroLine::kError;
        result.error = "#" + digits + " is no variable";
        return false;
      }
      value = VariableValue(number);
      // Tested before NoValueIn so that the message names the variable.
      if (std::isnan(value)) {
        // Left so by a division by zero.
        result.kind = MacroLine::kError;
        result.error = "#" + digits + " has no value";
        return false;
      }
      if (!HasValue(number)) notes.push_back("#" + std::to_string(number) + " is vacant; 0 used");
    }
    if (negate) value = -value;
    // On failure block holds only the part built so far, so result.kind must be checked before it
    // is used.
    if (NoValueIn(value, result)) return false;
    block += FormatText("%f", static_cast<double>(value));
  }
  return true;
}

MacroLine MacroInterpreter::ExecuteMacroLine(const std::string& line) {
  // This also drops notes left by ParseCallBlock, which must be collected before the next line
  // runs.
  notes.clear();
  MacroLine result = RunStatement(line);
  result.notes = std::move(notes);
  notes.clear();
  return result;
}

// Whether a "[" outside comments has no "]" to close it.
bool MacroInterpreter::BracketLeftOpen(const std::string& text) const {
  const char commentStart = emulator_.Config().LetterOf(CommentStart);
  const char commentEnd = emulator_.Config().LetterOf(CommentEnd);
  int depth = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] != 0 && text[pos] == commentStart) {
      // pos lands on the closing letter and the loop's own step passes it.
      pos = text.find(commentEnd, pos + 1);
      if (pos == std::string::npos) break;
    } else if (text[pos] == '[') {
      ++depth;
    } else if (text[pos] == ']' && depth > 0) {
      // A "]" with nothing open is not counted, so "][" ends at depth 1 and is refused; plain
      // subtraction would end at 0.
      --depth;
    }
  }
  return depth > 0;
}

// The loop number after DO or END: 1 to kMostLoopNumber, as the controller
// takes; any other refuses the line.
void MacroInterpreter::ReadLoopNumber(const std::string& text, std::size_t& pos, MacroLine::Kind kind,
                                      MacroLine& result) {
  PassBlanks(text, pos);
  const std::string digits = Digits(text, pos);
  const long number = NumberOf(digits);
  if (number < 1 || number > kMostLoopNumber) {
    result.kind = MacroLine::kError;
    result.error = std::string(kind == MacroLine::kWhile ? "DO" : "END") + digits + " is no loop number (1 to " +
                   std::to_string(kMostLoopNumber) + ")";
    return;
  }
  result.kind = kind;
  result.number = static_cast<int>(number);
}

MacroLine MacroInterpreter::RunStatement(const std::string& line) {
  MacroLine result;
  dividedByZero = false;
  const std::string text = WithoutLineEnd(line);
  if (BracketLeftOpen(text)) {
    result.kind = MacroLine::kError;
    result.error = "[ without its closing ]";
    return result;
  }
  std::size_t pos = 0;
  PassBlanks(text, pos);
  // A sequence number may stand before a statement.
  std::size_t start = pos;
  // Only start moves past the number; text keeps it, so "N10 G1 X#1" comes out with its N10.
  if (pos < text.size() && text[pos] == 'N') {
    ++start;
    Digits(text, start);
    PassBlanks(text, start);
  }
  std::size_t at = start;
  if (at < text.size() && text[at] == '#') {
    if (Assign(text, at, result)) result.kind = MacroLine::kDone;
    return result;
  }
  // An ordinary block such as "X10" gives "X", matches no keyword and falls through to the
  // substitution at the end.
  const std::string word = UpperWord(text, at);
  if (word == "IF") {
    if (!ReadCondition(text, at, result)) return result;
    const std::string then = UpperWord(text, at);
    PassBlanks(text, at);
    if (then == "GOTO") {
      result.kind = condition ? MacroLine::kGoto : MacroLine::kDone;
      // Filled in even when the condition is false, and -1 when no digits follow.
      result.number = static_cast<int>(NumberOf(Digits(text, at)));
    } else if (then == "THEN" && at < text.size() && text[at] == '#') {
      // Set before Assign, which reports failure by overwriting kind; the reverse order would hide
      // its error.
      result.kind = MacroLine::kDone;
      if (condition) Assign(text, at, result);
    } else {
      result.kind = MacroLine::kError;
      result.error = "IF without GOTO or THEN";
    }
    return result;
  }
  if (word == "GOTO") {
    PassBlanks(text, at);
    result.kind = MacroLine::kGoto;
    result.number = static_cast<int>(NumberOf(Digits(text, at)));
    return result;
  }
  if (word == "WHILE" || word == "DO") {
    result.condition = true;
    if (word == "WHILE") {
      if (!ReadCondition(text, at, result)) return result;
      result.condition = condition;
      if (UpperWord(text, at) != "DO") {
        result.kind = MacroLine::kError;
        result.error = "WHILE without DO";
        return result;
      }
    }
    // A false condition still gives kWhile, with the loop number filled in and result.condition
    // false.
    ReadLoopNumber(text, at, MacroLine::kWhile, result);
    return result;
  }
  if (word == "END") {
    ReadLoopNumber(text, at, MacroLine::kEnd, result);
    return result;
  }
  if (text.find_first_of("#[") == std::string::npos) {
    result.block = line;
  } else if (Substitute(text, result.block, result)) {
    // Substitute worked on text stripped of its line end, so one is put back; a block with nothing
    // to replace is returned as it came.
    result.block += '\n';
  }
  return result;
}
