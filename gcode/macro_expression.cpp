// Reading and evaluating macro expressions: numbers, # variables, bracketed
// groups, arithmetic and the comparison words.
#include <cctype>
#include <cstring>
#include <memory>

#include "gcode/expr_tree.h"
#include "gcode/gcode_emulator.h"
#include "gcode/gcode_text.h"
#include "gcode/macro_interpreter.h"

namespace {

// Brackets nest no deeper than this; a deeper group counts as 0.
constexpr int kMaxBracketDepth = 64;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsOperatorChar(char c) { return c != '\0' && std::strchr("+-*/", c) != nullptr; }

void SkipBlanks(const std::string& text, std::size_t& pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
}

std::string ReadWhile(const std::string& text, std::size_t& pos, bool (*accept)(char)) {
  const std::size_t start = pos;
  while (pos < text.size() && accept(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

std::string ReadNumberText(const std::string& text, std::size_t& pos) {
  return ReadWhile(text, pos, [](char c) { return IsDigit(c) || c == '.'; });
}

bool IsComparison(const std::string& word) {
  for (const char* name : {"EQ", "NE", "GT", "LT", "GE", "LE"}) {
    if (word == name) return true;
  }
  return false;
}

std::unique_ptr<ExprNode> Operand(float value) {
  auto node = std::make_unique<ExprNode>();
  node->value = value;
  node->isOperand = true;
  return node;
}

std::unique_ptr<ExprNode> Operator(const std::string& name) {
  auto node = std::make_unique<ExprNode>();
  node->text = name;
  node->isOperator = true;
  return node;
}

}  // namespace

// The text between "[" at pos and its matching "]" (or the end of the text).
std::string ReadBracketed(const std::string& text, std::size_t& pos) {
  int depth = 0;
  const std::size_t start = pos + 1;
  for (; pos < text.size(); ++pos) {
    if (text[pos] == '[') ++depth;
    if (text[pos] == ']' && --depth == 0) return text.substr(start, pos++ - start);
  }
  return text.substr(start);
}

float MacroInterpreter::VariableValue(long number) const {
  if (number < 0) return 0.0f;
  if (number < kLocalVariables) return locals[number];
  if (number <= kLastCommonVariable) return emulator_.CommonVariable(number);
  if (number <= 65535) return emulator_.GetSystemVariable(static_cast<std::uint16_t>(number));
  return 0.0f;
}

bool MacroInterpreter::HasValue(long number) const {
  if (number < 0) return false;
  if (number < kLocalVariables) return localSet[number];
  if (number <= kLastCommonVariable) return emulator_.CommonVariableSet(number);
  return number == kUnitsVariable || number == kSpindleSpeedVariable;
}

// What an expression left unread or incomplete, noted: text the reading
// stopped at (a comment may follow an assignment), an operator without a
// value after it, or no value at all.
void MacroInterpreter::NoteUnread(const std::string& text, std::size_t pos, bool anyNode) {
  const char commentStart = emulator_.Config().LetterOf(CommentStart);
  if (pos < text.size() && text[pos] != commentStart) {
    std::string rest = text.substr(pos);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    notes.push_back("text " + rest + " after an expression not read");
  }
  if (!anyNode) {
    notes.push_back("an expression without a value; 0 used");
  } else if (!operandSeen) {
    notes.push_back("an operator without a value after it; 0 used");
  }
}

float MacroInterpreter::Evaluate(const std::string& text, std::size_t& pos) {
  const float value = EvaluateAt(text, pos, 0);
  if (inIf) condition = value != 0.0f;
  return value;
}

float MacroInterpreter::EvaluateAt(const std::string& text, std::size_t& pos, int depth) {
  operandSeen = negateNext = variableNext = false;
  ExprTree tree;
  const auto insertOperand = [&](float value) {
    if (negateNext) value = -value;
    negateNext = false;
    SkipBlanks(text, pos);
    tree.Insert(Operand(value));
    operandSeen = true;
  };
  while (pos < text.size()) {
    const char c = text[pos];
    // A value right after a value: no operator joins them, and the reading ends.
    if (operandSeen && (c == '[' || c == '#' || IsDigit(c) || c == '.')) break;
    if (c == '[') {
      // The group is read with flags of its own; a sign before it applies to it.
      const bool negate = negateNext;
      std::string inner = ReadBracketed(text, pos);
      std::size_t innerPos = 0;
      if (depth >= kMaxBracketDepth) {
        notes.push_back("brackets nested deeper than " + std::to_string(kMaxBracketDepth) + "; 0 used");
      }
      const float value = depth < kMaxBracketDepth ? EvaluateAt(inner, innerPos, depth + 1) : 0.0f;
      if (variableNext) notes.push_back("#[" + inner + "] names no variable here; the value of [" + inner + "] used");
      variableNext = false;
      negateNext = negate;
      insertOperand(value);
    } else if (operandSeen && IsOperatorChar(c)) {
      // The first character is the operator; the signs after it belong to
      // the next operand, so that 3*-2 is -6.
      ++pos;
      SkipBlanks(text, pos);
      for (const char sign : ReadWhile(text, pos, IsOperatorChar)) {
        if (sign == '-') negateNext = !negateNext;
      }
      SkipBlanks(text, pos);
      operandSeen = false;
      tree.Insert(Operator(std::string(1, c)));
    } else if (IsLetter(c)) {
      const std::string word = ReadWhile(text, pos, IsLetter);
      SkipBlanks(text, pos);
      if (!IsComparison(word)) {
        notes.push_back("unknown word " + word + " in an expression; the expression ends there with the value -1");
        return -1.0f;
      }
      operandSeen = false;
      comparisonSeen = true;
      tree.Insert(Operator(word));
    } else if (c == '-' || c == '+' || c == '#') {
      if (c == '-') negateNext = true;
      if (c == '#') variableNext = true;
      ++pos;
      SkipBlanks(text, pos);
    } else if (IsDigit(c) || c == '.') {
      if (variableNext) {
        variableNext = false;
        const std::string digits = ReadWhile(text, pos, IsDigit);
        const long number = digits.size() > 9 ? -1 : LeadingInteger(digits);
        if (number > kLastCommonVariable && !HasValue(number)) {
          notes.push_back("#" + digits + " is not kept by the emulator; 0 used");
        }
        insertOperand(VariableValue(number));
      } else {
        insertOperand(static_cast<float>(LeadingNumber(ReadNumberText(text, pos))));
      }
    } else if (c == ' ' || c == '\t') {
      ++pos;
    } else {
      break;
    }
  }
  NoteUnread(text, pos, tree.Root() != nullptr);
  const float value = tree.EvaluateNode(tree.Root());
  if (tree.DividedByZero()) dividedByZero = true;
  return value;
}
