#include <gtest/gtest.h>

#include <cmath>

#include "gcode/gcode_emulator.h"
#include "gcode/macro_interpreter.h"

namespace {

class MacroExpressionTest : public ::testing::Test {
 protected:
  float Evaluate(const std::string& text) {
    std::size_t pos = 0;
    return macro.Evaluate(text, pos);
  }
  GcodeEmulator emulator;
  MacroInterpreter macro{emulator};
};

TEST_F(MacroExpressionTest, PrecedenceBracketsAndComparisons) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"1 + 2 * 3", 7},   {"[1 + 2] * 3", 9}, {"10 - 4 - 3", 3}, {"2 * 3 + 4 * 5", 26}, {"8 / 2 / 2", 2},
      {"1 + 2 GT 2", 1},  {"2 LT 1", 0},      {"[[2 + 3] * 2]", 10}, {"-5", -5},
      {"-[2 + 3]", -5},   {"", 0},            {"1.5 + .5", 2},   {"#1 AND 2", -1},
      {"2 * [3", 6},      {"4 EQ 4 EQ 1", 1},
      // A sign after an operator belongs to the operand after it.
      {"3*-2", -6},       {".5+-2", -1.5},    {"3 - -2", 5},     {"2 * +3", 6},         {"-2*-3", 6},
      {"6/-2", -3},       {"1 + 2 * -3", -5}, {"2 - -[1 + 1]", 4}, {"3 GT -2", 1},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Evaluate(c.text), c.value) << c.text;
}

TEST_F(MacroExpressionTest, DivisionByZeroGivesNoNumberAndIsNoted) {
  for (const char* text : {"5 / 0", "[5 / 0] * 0", "1 + [2 / [1 - 1]]"}) {
    macro.dividedByZero = false;
    EXPECT_TRUE(std::isnan(Evaluate(text))) << text;
    EXPECT_TRUE(macro.dividedByZero) << text;
  }
  macro.dividedByZero = false;
  EXPECT_FLOAT_EQ(Evaluate("0 / 5"), 0.0f);
  EXPECT_FALSE(macro.dividedByZero);
}

TEST_F(MacroExpressionTest, VariablesOfEveryRange) {
  macro.locals[24] = 4.0f;
  emulator.SetCommonVariable(100, 2.5f);
  EXPECT_FLOAT_EQ(Evaluate("-#24"), -4.0f);
  EXPECT_FLOAT_EQ(Evaluate("#1 EQ 0"), 1.0f);
  EXPECT_FLOAT_EQ(Evaluate("# 100 * 2"), 5.0f);
  EXPECT_FLOAT_EQ(Evaluate("#4006"), 2.0f);  // no units change pending
  emulator.SetBlockText("G21\n");  // a change to metric pending
  emulator.InterpretBlock();
  EXPECT_FLOAT_EQ(Evaluate("#4006"), 1.0f);
  EXPECT_FLOAT_EQ(Evaluate("#5000"), 0.0f);
  EXPECT_FLOAT_EQ(Evaluate("#99999999999"), 0.0f);
}

TEST_F(MacroExpressionTest, IfModeSetsTheCondition) {
  macro.inIf = true;
  Evaluate("1 LT 2");
  EXPECT_TRUE(macro.condition);
  Evaluate("1 GE 2");
  EXPECT_FALSE(macro.condition);
}

TEST_F(MacroExpressionTest, DeepOrDamagedTextEndsCleanly) {
  EXPECT_FLOAT_EQ(Evaluate(std::string(5000, '[') + "1"), 0.0f);
  for (const char* text : {"]", "+", "*", "EQ", "# ", "1 + ", "[]", "--1", "1 / [0]", "\x01" "1"}) {
    std::size_t pos = 0;
    macro.Evaluate(text, pos);
    EXPECT_LE(pos, std::string(text).size()) << text;
  }
}

}  // namespace
