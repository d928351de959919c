#include <gtest/gtest.h>

#include "gcode/gcode_emulator.h"
#include "gcode/macro_interpreter.h"

namespace {

class MacroStatementsTest : public ::testing::Test {
 protected:
  GcodeEmulator emulator;
  MacroInterpreter macro{emulator};
};

TEST_F(MacroStatementsTest, CallBlockArguments) {
  ASSERT_EQ(macro.ParseCallBlock(" P1000 L2 X100 Y50 A-3.0", true), 1);
  EXPECT_EQ(macro.programNumber, "1000");
  EXPECT_EQ(macro.repeat, 2);
  EXPECT_FLOAT_EQ(macro.locals[24], 100.0f);
  EXPECT_FLOAT_EQ(macro.locals[25], 50.0f);
  EXPECT_FLOAT_EQ(macro.locals[1], -3.0f);

  // Repeated I, J or K: sets of three from #4 on.
  MacroInterpreter two{emulator};
  ASSERT_EQ(two.ParseCallBlock("P9000 I1 J2 K3 I4 J5 K6", true), 1);
  const float expected[] = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(two.locals[4 + i], expected[i]) << i;
  MacroInterpreter skipping{emulator};
  ASSERT_EQ(skipping.ParseCallBlock("P9000 I1 I2", true), 1);
  EXPECT_FLOAT_EQ(skipping.locals[4], 1.0f);
  EXPECT_FLOAT_EQ(skipping.locals[7], 2.0f);
  MacroInterpreter eleven{emulator};
  EXPECT_EQ(eleven.ParseCallBlock("P9000 I1 I2 I3 I4 I5 I6 I7 I8 I9 I10 I11", true), -1);
  // A subprogram call takes no arguments.
  MacroInterpreter sub{emulator};
  ASSERT_EQ(sub.ParseCallBlock("P100 L3 X5", false), 1);
  EXPECT_EQ(sub.repeat, 3);
  EXPECT_FLOAT_EQ(sub.locals[24], 0.0f);
}

TEST_F(MacroStatementsTest, LinesBecomeStatementsOrBlocks) {
  EXPECT_EQ(macro.ExecuteMacroLine("#24 = 100\n").kind, MacroLine::kDone);
  EXPECT_EQ(macro.ExecuteMacroLine("#1 = #24 + 5\n").kind, MacroLine::kDone);
  EXPECT_EQ(macro.ExecuteMacroLine("G01 X#1 Y[#1/2]\n").block, "G01 X105.000000 Y52.500000\n");
  EXPECT_EQ(macro.ExecuteMacroLine("G0 X-#24 (#1 [KEPT])\n").block, "G0 X-100.000000 (#1 [KEPT])\n");
  macro.locals[24] = -5.0f;
  EXPECT_EQ(macro.ExecuteMacroLine("X-#24\n").block, "X5.000000\n");
  EXPECT_EQ(macro.ExecuteMacroLine("#500 = 7\n").kind, MacroLine::kDone);
  EXPECT_FLOAT_EQ(MacroInterpreter(emulator).VariableValue(500), 7.0f);  // common to every level

  const struct {
    const char* line;
    MacroLine::Kind kind;
    int number;
    bool condition;
  } statements[] = {
      {"IF [#1 GT 100] GOTO 30", MacroLine::kGoto, 30, false},
      {"IF [#1 GT 200] GOTO 30", MacroLine::kDone, 30, false},
      {"N40 GOTO 7", MacroLine::kGoto, 7, false},
      {"WHILE [#1 LT 200] DO2", MacroLine::kWhile, 2, true},
      {"WHILE [#1 LT 100] DO1", MacroLine::kWhile, 1, false},
      {"END1", MacroLine::kEnd, 1, false},
      {"IF [#1 GT 0] X5", MacroLine::kError, 0, false},
      {"#5000 = 1", MacroLine::kError, 0, false},
  };
  for (const auto& s : statements) {
    const MacroLine line = macro.ExecuteMacroLine(s.line);
    EXPECT_EQ(line.kind, s.kind) << s.line;
    if (s.kind != MacroLine::kError && s.kind != MacroLine::kDone) {
      EXPECT_EQ(line.number, s.number) << s.line;
    }
    if (s.kind == MacroLine::kWhile) {
      EXPECT_EQ(line.condition, s.condition) << s.line;
    }
  }
  EXPECT_EQ(macro.ExecuteMacroLine("IF [1 EQ 1] THEN #3 = 4").kind, MacroLine::kDone);
  EXPECT_FLOAT_EQ(macro.locals[3], 4.0f);
}

// A condition without a comparison holds at exactly 1 and fails at 0; any
// other value refuses the line.
TEST_F(MacroStatementsTest, ConditionWithoutComparisonIsOneOrZero) {
  const struct {
    float value;
    MacroLine::Kind ifGoto;
    const char* error;
  } cases[] = {{1.0f, MacroLine::kGoto, ""},
               {0.0f, MacroLine::kDone, ""},
               {2.0f, MacroLine::kError, "condition [#1] is 2, neither 1 nor 0"},
               {0.5f, MacroLine::kError, "condition [#1] is 0.5, neither 1 nor 0"},
               {-1.0f, MacroLine::kError, "condition [#1] is -1, neither 1 nor 0"}};
  for (const auto& c : cases) {
    macro.locals[1] = c.value;
    const MacroLine jump = macro.ExecuteMacroLine("IF [#1] GOTO 10");
    EXPECT_EQ(jump.kind, c.ifGoto) << c.value;
    EXPECT_EQ(jump.error, c.error) << c.value;
    const MacroLine loop = macro.ExecuteMacroLine("WHILE [#1] DO1");
    EXPECT_EQ(loop.kind, *c.error ? MacroLine::kError : MacroLine::kWhile) << c.value;
    if (!*c.error) {
      EXPECT_EQ(loop.condition, c.value == 1.0f) << c.value;
    }
  }
}

}  // namespace
