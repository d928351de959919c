// MacroInterpreter: the state of one custom macro call over its emulator:
// the local variables #0 to #33 and the flags of expression reading.
#pragma once

#include <cstddef>
#include <string>

class GcodeEmulator;

inline constexpr int kLocalVariables = 34;

class MacroInterpreter {
 public:
  explicit MacroInterpreter(GcodeEmulator& emulator) : emulator_(emulator) {}

  // The value of the expression at pos, pos moved past what was read. An
  // unknown word gives -1; an empty expression 0. In IF mode the value also
  // sets the condition.
  float Evaluate(const std::string& text, std::size_t& pos);
  // Local below 34, common up to 4000, system variable above; 0 otherwise.
  float VariableValue(long number) const;

  float locals[kLocalVariables] = {};
  bool operandSeen = false;
  bool negateNext = false;
  bool variableNext = false;
  bool inIf = false;
  bool condition = false;

 private:
  float EvaluateAt(const std::string& text, std::size_t& pos, int depth);

  GcodeEmulator& emulator_;
};
