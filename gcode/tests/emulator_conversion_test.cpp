#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "gcode/tests/support/conversion.h"
#include "test_support/file_size_limit.h"
#include "test_support/temp_directory.h"

namespace {

class EmulatorConversionTest : public ConversionTest {};

TEST_F(EmulatorConversionTest, ProgramGivesItsGoldenClText) {
  GcodeJob job;
  ASSERT_EQ(job.Read("data/milling-part.job"), 1);
  emulator.SetJob(&job);
  const Conversion c = ConvertFile(std::filesystem::absolute("data/milling-part.nc").string());
  EXPECT_EQ(c.result, 1);
  EXPECT_EQ(Body(c.cl), ReadFile("data/milling-part.cl"));
  EXPECT_EQ(c.log.find("not parsed"), std::string::npos) << c.log;
}

TEST_F(EmulatorConversionTest, NamesAndFilesThatAreMissing) {
  EXPECT_EQ(emulator.ConvertFile("", PathOf("none.cl")), -1);
  EXPECT_FALSE(std::filesystem::exists(PathOf("none.cl")));
  const Conversion c = ConvertFile(PathOf("absent.nc"));
  EXPECT_EQ(c.result, 1);
  EXPECT_EQ(c.cl, "0 PPRINT Reverse post processing file: " + PathOf("absent.nc") +
                      " \n0 PPRINT Pelmora \n\n0 NSIDES/ 16 \n");
  EXPECT_EQ(c.log, "Pelmora Log file for input file:  " + PathOf("absent.nc") + "\nPelmora Version 1.1\n\n\n");
}

// An end code stops the conversion, and the CL file ends with FINI, so
// that it reads as whole by itself (kolbrane_run part.cl); so does one of
// a program closed by its "%" line. A program cut off before its end, or
// stopped by a bound, leaves its CL file without FINI, as its program was.
TEST_F(EmulatorConversionTest, EndCodeStopsTheConversionAndEndsTheClWithFini) {
  for (const char* end : {"M30", "M2"}) {
    const Conversion c = Convert(std::string("T1\nG0 X1\n") + end + "\nG0 X2\n");
    EXPECT_EQ(Body(c.cl), "1 LOADTL/ 1 \n2 RAPID \n2 GOTO / 1, 0, 0 \n3 FINI \n") << end;
  }
  EXPECT_EQ(Body(Convert("%\nT1\nG0 X1\n%\n").cl),
            "PPRINT % \n2 LOADTL/ 1 \n3 RAPID \n3 GOTO / 1, 0, 0 \nPPRINT % \n4 FINI \n");
  EXPECT_EQ(Body(Convert("T1\nG0 X1").cl), "1 LOADTL/ 1 \n2 RAPID \n2 GOTO / 1, 0, 0 \n");
  emulator.LoadController(ISO_QVN);
  emulator.SetBounds({10, 1000});
  EXPECT_EQ(Body(Convert("T1\nG0 X1\nM98 P2 L100\nM30\nO2\nG91 G0 X1\nM99\n").cl).find("FINI"), std::string::npos);
}

// Coordinates keep 0.001 of a unit however far out the part lies.
TEST_F(EmulatorConversionTest, FarCoordinatesKeepTheirDigits) {
  EXPECT_EQ(Body(Convert("T1\nG90 G0 X99999.999 Y-54321.123 Z0.1\n").cl),
            "1 LOADTL/ 1 \n2 RAPID \n2 GOTO / 99999.999, -54321.123, 0.1 \n");
}

// The program runner's emulator also converts whole programs: records its
// last program left unused go with that program, not into the new CL file.
TEST_F(EmulatorConversionTest, ConversionDropsRecordsLeftByBlockByBlockUse) {
  emulator.SetBlockText("G0 X5 Y5\n");
  emulator.InterpretBlock();
  ASSERT_NE(emulator.MakeRecords().First(), nullptr);
  EXPECT_EQ(Body(Convert("T1\nG0 X1\n").cl), "1 LOADTL/ 1 \n2 RAPID \n2 GOTO / 1, 0, 0 \n");
}

// What a program has read and written so far belongs to its emulator: a
// conversion by another leaves its line count and its CL form as they were.
TEST_F(EmulatorConversionTest, EmulatorsKeepTheirOwnProgramState) {
  GcodeEmulator stepping;
  const auto clOf = [&](const char* block) {
    stepping.SetBlockText(block);
    stepping.InterpretBlock();
    std::vector<std::string> lines;
    for (MotionRecord* r = stepping.MakeRecords().First(); r != nullptr; r = stepping.Records().First()) {
      std::vector<std::string> more;
      stepping.FormatCl(*r, more);
      lines.insert(lines.end(), more.begin(), more.end());
      stepping.Records().Remove(r);
      delete r;
    }
    return lines;
  };
  EXPECT_EQ(clOf("N1 G21\n"), std::vector<std::string>{"1 UNITS /  MM\n"});
  Convert("G20\nG0 X1\nG0 X2\n");
  EXPECT_EQ(stepping.LinesRead(), 0);
  EXPECT_TRUE(clOf("N2 G21\n").empty());  // still metric: no second UNITS statement
}

// The controller's own texts, byte for byte: an unknown G or M code, once
// in a program, and M6 without a tool to load, named by the block's N
// number whether or not the job loads tools with M6. With no tool loaded
// each is a problem, kept with the file line it names none of.
TEST_F(EmulatorConversionTest, ControllerTextsOfCodesAndToolChanges) {
  const std::string header =
      "Pelmora Log file for input file:  " + PathOf("program.nc") + "\nPelmora Version 1.1\n\n\n";
  const std::vector<std::string> lines = {"G77.5 not parsed", "M77 not parsed",
                                          "Warning:\tLine 40 -  improper usage of load tool command"};
  for (const int useM06 : {1, 0}) {
    emulator.Job().useM06 = static_cast<std::uint8_t>(useM06);
    const Conversion c = Convert("G77.5\nM77\nN40 M6\nG77.5\nM77 G0 X1\nM30\n");
    EXPECT_EQ(c.log, header + lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n") << useM06;
    EXPECT_EQ(emulator.ProblemLines(), lines) << useM06;
    EXPECT_EQ(emulator.ProblemFileLines(), (std::vector<int>{1, 2, 3})) << useM06;
  }
}

// Once a T word has loaded the tool, M6 without one to load leaves the
// path as written: the warning is information. M6 right before a T word
// loads that tool at once.
TEST_F(EmulatorConversionTest, ToolChangeWithoutAToolAfterTHasLoadedOne) {
  const struct {
    int useM06;
    const char* program;
  } cases[] = {{0, "T1\nN40 M6\nM30\n"}, {0, "T1 M6\nN40 M6\nM30\n"}, {1, "T1 M6\nN40 M6\nM30\n"}};
  for (const auto& c : cases) {
    emulator.Job().useM06 = static_cast<std::uint8_t>(c.useM06);
    const Conversion converted = Convert(c.program);
    EXPECT_NE(converted.log.find("Warning:\tLine 40 -  improper usage of load tool command\n"), std::string::npos)
        << c.program;
    EXPECT_EQ(emulator.ProblemCount(), 0) << c.program << c.useM06;
  }
  emulator.Job().useM06 = 1;
  const Conversion c = Convert("M6T5\nG0 X1\n");
  EXPECT_EQ(c.log.find("improper usage"), std::string::npos) << c.log;
  EXPECT_EQ(emulator.Job().useM06, 0);
  EXPECT_NE(c.cl.find("1 LOADTL/ 5 \n2 RAPID \n"), std::string::npos) << c.cl;
}

// "not parsed" is a problem only for a code that may change the path: not
// for exact stop and its cutting mode, scaling cancelled, the look-ahead
// modes of high-speed posts (G5.1 Q1, G8 P1; a control of the dialect
// takes them without a move), the spindle orientation (M19, Orient) or the
// arc centre mode the controller is in. Each code is named once in a
// program.
TEST_F(EmulatorConversionTest, CodesThatLeaveThePathAsWrittenAreNoProblem) {
  emulator.LoadController(ISO_QVN);
  const struct {
    const char* code;
    bool problem;
  } codes[] = {{"G61", false}, {"G64", false}, {"G50", false}, {"G5.1", false}, {"G8", false}, {"M19", false},
               {"G51", true},  {"G68", true},  {"G45", true},  {"G7.1", true},
               // The controller takes arc centres as increments already.
               {"G91.1", false}, {"G90.1", true}};
  for (const auto& code : codes) {
    const Conversion c = Convert(std::string("T1\n") + code.code + " H1\nG0 X1\n" + code.code + "\nM30\n");
    EXPECT_EQ(c.log.find(std::string(code.code) + " not parsed\n"), c.log.rfind(std::string(code.code) + " not parsed\n"));
    EXPECT_NE(c.log.find(std::string("\n") + code.code + " not parsed\n"), std::string::npos) << c.log;
    EXPECT_EQ(emulator.ProblemCount(), code.problem ? 1 : 0) << code.code;
    EXPECT_EQ(Body(c.cl), "1 LOADTL/ 1 \n3 RAPID \n3 GOTO / 1, 0, 0 \n5 FINI \n") << code.code;
  }
}

// Words a control of the dialect runs without a move: a dwell given in
// seconds by X, the look-ahead modes with their Q and P, and M99 ending a
// main program as M30 does (nothing after it runs). Each is information:
// the path is as written and no problem is counted.
TEST_F(EmulatorConversionTest, FanucWordsThatMoveNothingAreInformation) {
  emulator.LoadController(ISO_QVN);
  const struct {
    const char* block;
    const char* note;  // the information line; empty for none
  } cases[] = {
      {"N20 G4 X1.5", "Note:\tLine 3 (N20) -  X1.5 in a dwell block is the dwell time in seconds; no axis moves\n"},
      {"G05.1 Q1", "\nG5.1 not parsed\n"},
      {"G08 P1", "\nG8 not parsed\n"},
      {"G4 P500", ""},
  };
  for (const auto& c : cases) {
    const Conversion run = Convert(std::string("T1\nG0 X1\n") + c.block + "\nG0 X2\nM30\n");
    EXPECT_EQ(emulator.ProblemCount(), 0) << c.block << "\n" << run.log;
    EXPECT_NE(run.log.find(c.note), std::string::npos) << run.log;
    EXPECT_EQ(Body(run.cl), "1 LOADTL/ 1 \n2 RAPID \n2 GOTO / 1, 0, 0 \n4 RAPID \n4 GOTO / 2, 0, 0 \n5 FINI \n")
        << c.block;
  }
  const Conversion ended = Convert("T1\nG0 X1\nM99\nG0 X2\n");
  EXPECT_EQ(emulator.ProblemCount(), 0) << ended.log;
  EXPECT_NE(ended.log.find("Note:\tLine 3 -  M99 ends the main program as M30 does\n"), std::string::npos) << ended.log;
  EXPECT_EQ(Body(ended.cl), "1 LOADTL/ 1 \n2 RAPID \n2 GOTO / 1, 0, 0 \n3 FINI \n");
}

// A cycle the controller file names but the emulator does not expand moves
// nowhere, neither in its block nor in the hole blocks after it, until the
// next motion code; the next move starts where the tool stands.
TEST_F(EmulatorConversionTest, CycleNotEmulatedMakesNoMotion) {
  ASSERT_EQ(emulator.LoadController(WriteFile("boring.qvn", "// Section Function Definition\nFineBoring\t76\t9\tY\n")),
            0);
  const Conversion c = Convert("T1\nG0 X0 Y0 Z10\nG76 X10 Y10 Z-5 R2\nX20\nG0 X30\n");
  EXPECT_EQ(Body(c.cl), "1 LOADTL/ 1 \n2 RAPID \n2 GOTO / 0, 0, 10 \n5 RAPID \n5 GOTO / 30, 0, 10 \n");
  EXPECT_NE(c.log.find("Error:\tLine 3 -  G76 (FineBoring) is not emulated; no motion until the next motion code\n"),
            std::string::npos)
      << c.log;
}

// A cycle block whose holes and pecks would make more moves than the bound
// of CL lines is refused whole, before its records fill the memory.
TEST_F(EmulatorConversionTest, CycleOfTooManyMovesIsRefused) {
  emulator.LoadController(ISO_QVN);
  const Conversion c = Convert("T1\nG0 X0 Y0 Z10\nG91 G83 X1 Z-10 R-8 Q0.01 L9999\nG90 G80 G0 X5\n");
  EXPECT_EQ(Body(c.cl), "1 LOADTL/ 1 \n2 RAPID \n2 GOTO / 0, 0, 10 \n3 PPRINT ******************  DRILLING CYCLE  "
                        "****************** \n4 RAPID \n4 GOTO / 5, 0, 10 \n");
  EXPECT_NE(c.log.find("Error:\tLine 3 -  the cycle's 9999 holes would make about 30036996 moves, more than 1000000; "
                       "block skipped\n"),
            std::string::npos)
      << c.log;
}

// Lines the emulator cannot read as written: each gets a log line naming
// it and what was done instead, and makes the motions given (the CL text
// after the tool's LOADTL line).
TEST_F(EmulatorConversionTest, LinesNotReadAsWrittenAreNamed) {
  const struct {
    const char* program;
    const char* log;
    const char* motions;
  } cases[] = {
      {"T1\nG0 X0 Y0\nG1 X F100\n", "Warning:\tLine 3 -  X without a value; word skipped\n",
       "2 RAPID \n2 GOTO / 0, 0, 0 \n3 FEDRAT/ 100, IPM\n"},
      {"T1\nG0 X10 Y10 Z5 (this comment never ends\n",
       "Warning:\tLine 2 -  comment without its closing ); the comment runs to the end of the line\n",
       "PPRINT (this comment never ends \n2 RAPID \n2 GOTO / 10, 10, 5 \n"},
      {"(SETUP\n",
       "Warning:\tLine 1 -  comment without its closing ); the comment runs to the end of the line\n"
       "Warning:\tthe program holds no blocks; the CL file has its header only\n",
       "PPRINT (SETUP \n"},
      {"", "Warning:\tthe program holds no blocks; the CL file has its header only\n", ""},
      {"\n  \n", "Warning:\tthe program holds no blocks; the CL file has its header only\n", ""},
      {"%\n%\n", "Warning:\tthe program holds no blocks; the CL file has its header only\n", "PPRINT % \nPPRINT % \n"},
      {"(PART 7)\n", "Warning:\tthe program holds no blocks; the CL file has its header only\n", "PPRINT (PART 7) \n"},
      // Sequence and program numbers are whole numbers without a sign, one a block.
      {"T1\nN60 N70 G0 X1\n", "Warning:\tLine 2 (N60) -  N given twice in the block; N70 used\n",
       "70 RAPID \n70 GOTO / 1, 0, 0 \n"},
      {"T1\nN-5 G0 X1\n", "Warning:\tLine 2 -  N-5 is negative; word skipped\n", "2 RAPID \n2 GOTO / 1, 0, 0 \n"},
      {"T1\nO-1\nO1.5\nG0 X1\n",
       "Warning:\tLine 2 -  O-1 is negative; word skipped\nWarning:\tLine 3 -  O1.5 is no whole number; O1 used\n",
       "4 RAPID \n4 GOTO / 1, 0, 0 \n"},
      // X would go to -1 and Y5 be lost: the line is refused.
      {"T1\nG0 X1 Y1\nG1 X[#1+2 Y5 F100\nG0 X2\n", "Error:\tLine 3 -  [ without its closing ]; line skipped\n",
       "2 RAPID \n2 GOTO / 1, 1, 0 \n4 RAPID \n4 GOTO / 2, 1, 0 \n"},
      {"T1.5\nG0 X1 X2 Y3\n", "Warning:\tLine 1 -  T1.5 is no whole number; T1 used\n", "2 RAPID \n2 GOTO / 2, 3, 0 \n"},
      {"T1\nG0 X1 X2 Y3\n", "Warning:\tLine 2 -  X given twice in the block; X2 used\n", "2 RAPID \n2 GOTO / 2, 3, 0 \n"},
      {"T1\nG10 P2 L2 X5\nG54 G0 X1\n", "Warning:\tLine 2 -  P2 before L2 names no offset; word skipped\n",
       "3 RAPID \n3 GOTO / 6, 0, 0 \n"},
      // Only L2 sets an offset: the line names the L the block holds.
      {"T1\nG10 L20 P2 X0 Y0 Z5\nG55 G0 X1\n", "Warning:\tLine 2 -  P2 with L20 names no offset; word skipped\n",
       "3 RAPID \n3 GOTO / 1, 0, 0 \n"},
      {"T1\nG10 P2 X3\nG55 G0 X1\n", "Warning:\tLine 2 -  P2 without L2 names no offset; word skipped\n",
       "3 RAPID \n3 GOTO / 1, 0, 0 \n"},
      {"T1\nG0 X1] Y2\n", "Warning:\tLine 2 -  text ] outside a word skipped\n", "2 RAPID \n2 GOTO / 1, 2, 0 \n"},
      // A Fanuc control's blocks end at ";" (rs274 reads the rest as a comment):
      // its words are not run, whole-line or after a block.
      {"T1\nG0 X20. ; GO TO Z-5.\n; G0 X5\n",
       "Warning:\tLine 2 -  text ; GO TO Z-5. skipped: the block ends at ;\n"
       "Warning:\tLine 3 -  text ; G0 X5 skipped: the block ends at ;\n",
       "2 RAPID \n2 GOTO / 20, 0, 0 \n"},
      {"T1\nG1 X5 5 F100\n/G0 X3\n", "Warning:\tLine 2 -  text 5 outside a word skipped\n",
       "2 FEDRAT/ 100, IPM\n2 GOTO / 5, 0, 0 \n3 RAPID \n3 GOTO / 3, 0, 0 \n"},
      {"T1\nM98 P100\nG0 X9\nM30\nO100\nG0 X5\n",
       "Warning:\tLine 6 -  O100 has no M99; it runs on to the end of the file\n",
       "6 RAPID \n6 GOTO / 5, 0, 0 \n3 RAPID \n3 GOTO / 9, 0, 0 \n4 FINI \n"},
      {"T1\nM98 P100\nM30\nO100\nG0 X5\nO200\nG0 X6\nM99\n",
       "Warning:\tLine 6 -  O100 has no M99; it runs on into O200\n",
       "5 RAPID \n5 GOTO / 5, 0, 0 \n7 RAPID \n7 GOTO / 6, 0, 0 \n3 FINI \n"},
      {"T1\nM98 P2 Lnan\nM30\nO2\nG0 X5\nM99\n", "Error:\tLine 2 -  L without a repeat count; call skipped\n", "3 FINI \n"},
      {"T1\nG65 P2 X Y10\nM30\nO2\nG0 X[#24+1] Y#25\nM99\n", "Warning:\tLine 2 -  X without a value; 0 passed\n",
       "5 RAPID \n5 GOTO / 1, 10, 0 \n3 FINI \n"},
      {"T1\nG2 X10 Y0 R5 I5 J0\n", "Warning:\tLine 2 -  arc given by R and by centre words; R used\n",
       "2 CIRCLE /  5, 0, 0, 0, 0, -1, 5 \n2 GOTO / 10, 0, 0 \n"},
      {"T1\nM98 P2 X5\nM30\nO2\nG0 X6\nM99\n", "Warning:\tLine 2 -  text X5 after the call not read\n",
       "5 RAPID \n5 GOTO / 6, 0, 0 \n3 FINI \n"},
      // An unknown word ends its expression with -1: kept, but named.
      {"#2=[20*COS[30]]\nT1\nG1 X#2 F100\n",
       "Warning:\tLine 1 -  unknown word COS in an expression; the expression ends there with the value -1\n",
       "3 FEDRAT/ 100, IPM\n3 GOTO / -1, 0, 0 \n"},
      {"T1\nG0 X[BOGUS[3]]\n",
       "Warning:\tLine 2 -  unknown word BOGUS in an expression; the expression ends there with the value -1\n",
       "2 RAPID \n2 GOTO / -1, 0, 0 \n"},
      {"T1\nG0 X#1 Y2\n", "Warning:\tLine 2 -  #1 is vacant; 0 used\n", "2 RAPID \n2 GOTO / 0, 2, 0 \n"},
      {"#1 = #5000 + 1\nT1\nG0 X#1\n", "Warning:\tLine 1 -  #5000 is not kept by the emulator; 0 used\n",
       "3 RAPID \n3 GOTO / 1, 0, 0 \n"},
      {"#1 = 5 ]\nT1\nG0 X#1\n", "Warning:\tLine 1 -  text ] after an expression not read\n",
       "3 RAPID \n3 GOTO / 5, 0, 0 \n"},
      {"T1\nG0 X[1 2] Y[3+]\n", "Warning:\tLine 2 -  text 2 after an expression not read\n"
                                "Warning:\tLine 2 -  an operator without a value after it; 0 used\n",
       "2 RAPID \n2 GOTO / 1, 3, 0 \n"},
      {"T1\nG0 X[]\n", "Warning:\tLine 2 -  an expression without a value; 0 used\n", "2 RAPID \n2 GOTO / 0, 0, 0 \n"},
      // Peck cycles without a peck depth, and a bottom beyond R, are refused;
      // the next move starts where the tool stands.
      {"T1\nG0 X0 Y0 Z20\nG99 G83 X10 Y10 Z-9 R2 Q0 F100\nG80 G0 X5\n",
       "Error:\tLine 3 -  peck depth Q0 is not above 0; block skipped\n",
       "2 RAPID \n2 GOTO / 0, 0, 20 \n3 PPRINT ******************  DRILLING CYCLE  ****************** \n"
       "3 FEDRAT/ 100, IPM\n4 RAPID \n4 GOTO / 5, 0, 20 \n"},
      {"T1\nG0 X0 Y0 Z20\nG99 G73 X10 Y10 Z-9 R2 Q-3 F100\nG80 G0 X5\n",
       "Error:\tLine 3 -  peck depth Q-3 is not above 0; block skipped\n",
       "2 RAPID \n2 GOTO / 0, 0, 20 \n3 PPRINT ******************  DRILLING CYCLE  ****************** \n"
       "3 FEDRAT/ 100, IPM\n4 RAPID \n4 GOTO / 5, 0, 20 \n"},
      {"T1\nG0 X0 Y0 Z20\nG99 G81 X10 Y10 Z5 R2 F100\nG80 G0 X5\n",
       "Error:\tLine 3 -  hole bottom Z5 lies beyond the R level 2; block skipped\n",
       "2 RAPID \n2 GOTO / 0, 0, 20 \n3 PPRINT ******************  DRILLING CYCLE  ****************** \n"
       "3 FEDRAT/ 100, IPM\n4 RAPID \n4 GOTO / 5, 0, 20 \n"},
      // Values never given are not made up: a cycle without its bottom or
      // its R level (cleared by G80) is refused; the R level and bottom of
      // an earlier cycle block hold for the next hole.
      {"T1\nG0 X0 Y0 Z20\nG81 X10 Y10 R2 F100\nG80 G0 X5\n",
       "Error:\tLine 3 -  drilling cycle without its hole bottom Z; block skipped\n",
       "2 RAPID \n2 GOTO / 0, 0, 20 \n3 PPRINT ******************  DRILLING CYCLE  ****************** \n"
       "3 FEDRAT/ 100, IPM\n4 RAPID \n4 GOTO / 5, 0, 20 \n"},
      {"T1\nG0 X0 Y0 Z20\nG81 X1 Y1 Z-2 R2 F100\nX2\nG80\nG81 X3 Y1\n",
       "Error:\tLine 6 -  drilling cycle without its R level; block skipped\n",
       "2 RAPID \n2 GOTO / 0, 0, 20 \n3 PPRINT ******************  DRILLING CYCLE  ****************** \n"
       "3 RAPID \n3 GOTO / 1, 1, 20 \n3 RAPID \n3 GOTO / 1, 1, 2 \n3 FEDRAT/ 100, IPM\n3 GOTO / 1, 1, -2 \n"
       "3 RAPID \n3 GOTO / 1, 1, 2 \n4 RAPID \n4 GOTO / 2, 1, 2 \n4 GOTO / 2, 1, -2 \n4 RAPID \n"
       "4 GOTO / 2, 1, 2 \n6 PPRINT ******************  DRILLING CYCLE  ****************** \n"},
      // A negative feed or speed is skipped: the one before holds.
      {"T1\nG1 X1 F100\nG1 X2 F-100\nS500 M3\nS-500\n", "Warning:\tLine 3 -  F-100 is negative; word skipped\n"
                                                        "Warning:\tLine 5 -  S-500 is negative; word skipped\n",
       "2 FEDRAT/ 100, IPM\n2 GOTO / 1, 0, 0 \n3 GOTO / 2, 0, 0 \n4 SPINDL/ RPM, 500, CLW\n"},
      {"T1\nG1 X1\nG1 X2\nG1 X3 F100\n",
       "Warning:\tLine 2 -  feed move without a feed rate above 0; moved without one\n",
       "2 GOTO / 1, 0, 0 \n3 GOTO / 2, 0, 0 \n4 FEDRAT/ 100, IPM\n4 GOTO / 3, 0, 0 \n"},
      // M99 P goes on at that sequence number of the calling program.
      {"T1\nM98 P100\nG0 X1\nN80 G0 X3\nM30\nO100\nG0 X2\nM99 P80\n", "",
       "7 RAPID \n7 GOTO / 2, 0, 0 \n80 RAPID \n80 GOTO / 3, 0, 0 \n5 FINI \n"},
      // The turns of a helix (P, or L) are not run: the arc is made once.
      {"T1\nG0 X0 Y0\nG2 X-10 Y0 I-5 J0 Z-10 P3 F100\nG3 X0 Y0 I5 J0 L2\n",
       "Warning:\tLine 3 -  P3 in an arc block: turns of a helix are not emulated; skipped\n"
       "Warning:\tLine 4 -  L2 in an arc block: turns of a helix are not emulated; skipped\n",
       "2 RAPID \n2 GOTO / 0, 0, 0 \n3 FEDRAT/ 100, IPM\n3 CIRCLE /  -5, 0, 0, 0, 0, -1, 5 \n3 GOTO / -10, 0, -10 \n"
       "4 CIRCLE /  -5, 0, -10, 0, 0, 1, 5 \n4 GOTO / 0, 0, -10 \n"},
      // Words the block's motion has no use for: a repeat count K of
      // another dialect drills one hole, centre words and R in a feed,
      // a peck depth in a rapid.
      {"T1\nG0 X0 Y0 Z20\nG91 G99 G81 X15. Z-8. R-17. K4 F100\n",
       "Warning:\tLine 3 -  K4 skipped: only an arc takes centre words; a drilling cycle's repeat count is L\n",
       "2 RAPID \n2 GOTO / 0, 0, 20 \n3 PPRINT ******************  DRILLING CYCLE  ****************** \n"
       "3 RAPID \n3 GOTO / 15, 0, 20 \n3 RAPID \n3 GOTO / 15, 0, 3 \n3 FEDRAT/ 100, IPM\n3 GOTO / 15, 0, -5 \n"
       "3 RAPID \n3 GOTO / 15, 0, 3 \n"},
      {"T1\nG0 X1 Y2 Q2.\nL3\n",
       "Warning:\tLine 2 -  Q2. skipped: only a drilling cycle takes a peck depth\n"
       "Warning:\tLine 3 -  L3 skipped: only a drilling cycle takes a repeat count\n",
       "2 RAPID \n2 GOTO / 1, 2, 0 \n"},
      {"T1\nG1 X20. I5. J5. F100\n",
       "Warning:\tLine 2 -  I5. skipped: only an arc takes centre words\n"
       "Warning:\tLine 2 -  J5. skipped: only an arc takes centre words\n",
       "2 FEDRAT/ 100, IPM\n2 GOTO / 20, 0, 0 \n"},
      {"T1\nG2 X10 Y0 R5 F100\nG1 Y20. R5.\n",
       "Warning:\tLine 3 -  R5. skipped: only an arc (its radius) or a drilling cycle (its R level) takes R\n",
       "2 FEDRAT/ 100, IPM\n2 CIRCLE /  5, 0, 0, 0, 0, -1, 5 \n2 GOTO / 10, 0, 0 \n3 GOTO / 10, 20, 0 \n"},
      {"T1\nG1 X10 Y10 F100\nG2 X20 Y10 I5 J0 K2\n",
       "Warning:\tLine 3 -  K is no centre word of an arc in this plane; word skipped\n",
       "2 FEDRAT/ 100, IPM\n2 GOTO / 10, 10, 0 \n3 CIRCLE /  15, 10, 0, 0, 0, -1, 5 \n3 GOTO / 20, 10, 0 \n"},
      // Compensation (D1 = 5) would fill the inside of this reversal with
      // a cutter that does not fit: the arc is refused, its feed kept.
      {"T1\nG0 X138 Y-20\nG41 D1 G1 X138 Y0 F100\nG1 X140 Y0\nG2 X130 Y10 I0 J10 F50\nG1 X130 Y30\nG40 X120 Y30\n",
       "Error:\tLine 5 -  the offset path cannot reverse at this arc without cutting the part; block skipped\n",
       "2 RAPID \n2 GOTO / 138, -20, 0 \n3 FEDRAT/ 100, IPM\n3 GOTO / 133, 5, 0 \n4 GOTO / 133.062870566386, 5, 0 \n"
       "5 FEDRAT/ 50, IPM\n6 GOTO / 125.256583509747, 28.4188611699158, 0 \n7 GOTO / 120, 30, 0 \n"},
  };
  for (const auto& c : cases) {
    GcodeEmulator fresh;
    fresh.LoadController(ISO_QVN);
    fresh.Job().dCodes[0] = {1, 5.0f};
    fresh.Job().dCount = 1;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    fresh.ConvertFile(WriteFile("program.nc", c.program), PathOf("program.cl"));
    std::filesystem::current_path(previous);
    const std::string log = ReadFile(PathOf("PL.log"));
    const std::string body = Body(ReadFile(PathOf("program.cl")));
    const std::size_t loaded = body.find("LOADTL/ 1 \n");
    EXPECT_NE(log.find(c.log), std::string::npos) << c.program << "\n" << log;
    EXPECT_EQ(loaded == std::string::npos ? body : body.substr(body.find('\n', loaded) + 1), c.motions) << c.program;
  }
}

// The words after a comment that starts the block run, its label and
// program number among them, as a control reads them: the jump back to
// N100 and the call of O2000 find their lines.
TEST_F(EmulatorConversionTest, ALabelAfterALeadingCommentIsFound) {
  emulator.LoadController(ISO_QVN);
  const Conversion c = Convert("#1=0\n(LOOP) N100 G91 G0 X10.\n#1=#1+1\nIF [#1 LT 3] GOTO100\nM98 P2000\nM30\n"
                               "(SUB) O2000\nG90 G0 Y5.\nM99\n");
  EXPECT_EQ(LogBody(c.log), "");
  EXPECT_EQ(Body(c.cl), "PPRINT (LOOP) \n100 RAPID \n100 GOTO / 10, 0, 0 \nPPRINT (LOOP) \n100 RAPID \n"
                        "100 GOTO / 20, 0, 0 \nPPRINT (LOOP) \n100 RAPID \n100 GOTO / 30, 0, 0 \n8 RAPID \n"
                        "8 GOTO / 30, 5, 0 \n6 FINI \n");
}

// The listing form of the dialect closes every block with ";" (a control
// reads it as the end of block): a ";" with nothing or blanks after it
// ends the block without a word in PL.log; text after it is still named.
TEST_F(EmulatorConversionTest, ASemicolonClosingTheBlockIsNoProblem) {
  emulator.LoadController(ISO_QVN);
  emulator.Job().useM06 = 1;
  const Conversion c = Convert("%;\nO1000;\nT1 M6;\nG0 X10.;\nG0 Y5. ;  \n;\nG0 X20. ; GO\nM30;\n%\n");
  EXPECT_EQ(LogBody(c.log), "Warning:\tLine 7 -  text ; GO skipped: the block ends at ;\n");
  EXPECT_EQ(emulator.ProblemCount(), 1);
  EXPECT_EQ(Body(c.cl), "PPRINT %; \n3 LOADTL/ 1 \n4 RAPID \n4 GOTO / 10, 0, 0 \n5 RAPID \n5 GOTO / 10, 5, 0 \n7 RAPID \n"
                        "7 GOTO / 20, 5, 0 \n8 FINI \n");
}

// A new tool's set length is 0 in the job, whose H Codes page holds the
// machine's lengths: under G43 the H length is taken as the tool's
// length, so the tip lies on the programmed point (as on the machine)
// instead of the H length above it, and PL.log says so once for the tool.
// rs274 with the H length as the tool's length makes the same moves.
TEST_F(EmulatorConversionTest, ToolWithoutASetLengthTakesItsHLength) {
  emulator.LoadController(ISO_QVN);
  GcodeJob& job = emulator.Job();
  job.useM06 = 1;
  job.tools[0] = {.type = kToolApt7, .number = 1, .diameter = 10};
  job.toolCount = 1;
  job.hCodes[0] = {1, 100.0f};
  job.hCount = 1;
  const Conversion c = Convert("T1 M6\nG0 G43 H1 Z15.\nG1 Z-2. F100\nG0 G43 H1 Z15.\nG53 G49 Z0.\nM30\n");
  EXPECT_EQ(LogBody(c.log), "Note:\tLine 2 -  T1 has no set length; the H1 length 100 is taken as its length, so "
                            "the tip is on the programmed point\n");
  EXPECT_EQ(emulator.ProblemCount(), 0);
  const std::string body = Body(c.cl);
  EXPECT_NE(body.find("2 RAPID \n2 GOTO / 0, 0, 15 \n3 FEDRAT/ 100, IPM\n3 GOTO / 0, 0, -2 \n4 RAPID \n4 GOTO / 0, 0, 15 \n"
                      "5 RAPID \n5 GOTO / 0, 0, -100 \n"),
            std::string::npos)
      << body;
}

// A call's or a cycle's repeat count above the bound is named and runs
// the bound's repetitions.
TEST_F(EmulatorConversionTest, RepeatCountsAboveTheBoundAreNamed) {
  const auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  emulator.LoadController(ISO_QVN);
  const Conversion call = Convert("T1\nG91\nM98 P2 L999999999\nM30\nO2\nG0 X1\nM99\n");
  EXPECT_NE(call.log.find("Warning:\tLine 3 -  repeat count L above 9999; 9999 repetitions made\n"), std::string::npos)
      << call.log;
  EXPECT_EQ(count(call.cl, "GOTO"), 9999u);
  EXPECT_NE(call.cl.find("GOTO / 9999, 0, 0 \n"), std::string::npos);

  const Conversion cycle = Convert("T1\nG0 X0 Y0 Z20\nG91 G81 X1 Z-5 R-10 L10000 F100\n");
  EXPECT_NE(cycle.log.find("Warning:\tLine 3 -  repeat count L above 9999; 9999 repetitions made\n"),
            std::string::npos)
      << cycle.log;
  EXPECT_NE(cycle.cl.find("GOTO / 9999, 0, 5 \n"), std::string::npos);
}

// A sign before a variable or a bracket in a word belongs to its value.
TEST_F(EmulatorConversionTest, SignsBeforeVariablesAndBrackets) {
  const Conversion c = Convert("#9=5\nT1\nG0 X-#9 Y-[#9-10]\nG0 X+[#9-10] Y+#9 Z-[-#9]\nM30\n");
  EXPECT_EQ(Body(c.cl), "2 LOADTL/ 1 \n3 RAPID \n3 GOTO / -5, 5, 0 \n4 RAPID \n4 GOTO / -5, 5, 5 \n5 FINI \n");
  EXPECT_EQ(c.log.find("Line"), std::string::npos) << c.log;
}

// A disk that fills up part way through the CL file: the conversion fails
// with the reason, and the previous CL file stays as it was.
TEST_F(EmulatorConversionTest, UnwrittenClKeepsThePreviousOne) {
  const std::string before = "0 PPRINT Reverse post processing file: program.nc \nthe previous CL\n";
  WriteFile("program.cl", before);
  std::string program = "T1\n";
  for (int i = 1; i <= 2000; ++i) program += "G1 X" + std::to_string(i) + " F100\n";
  const std::string path = WriteFile("program.nc", program);
  Conversion c;
  {
    FileSizeLimit limit(4096);
    c = ConvertFile(path);
  }
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(emulator.OutputError(), std::strerror(EFBIG));
  EXPECT_EQ(c.cl, before);
  EXPECT_EQ(Convert(program).result, 1);
  EXPECT_EQ(emulator.OutputError(), "");
}

// A conversion set aside is read whole beside the CL file while another
// conversion of the same name is put in place; it replaces that one when
// put in place itself, and one never put in place leaves nothing behind.
TEST_F(EmulatorConversionTest, ConversionSetAsideWaitsForItsPlace) {
  const TempDirectory folder(true);  // the logs' too
  const std::string cl = folder.File("program.cl");
  WriteWholeFile(folder.File("program.nc"), "T1\nG0 X1\n");
  WriteWholeFile(folder.File("other.nc"), "T2\nG0 X2\n");
  const std::string ours = "1 LOADTL/ 1 \n2 RAPID \n2 GOTO / 1, 0, 0 \n";
  ASSERT_EQ(emulator.ConvertFileAside(folder.File("program.nc"), cl), 1);
  const std::string aside = emulator.PendingOutput();
  ASSERT_NE(aside, cl);
  EXPECT_FALSE(std::filesystem::exists(cl));
  GcodeEmulator other;
  ASSERT_EQ(other.ConvertFile(folder.File("other.nc"), cl), 1);
  EXPECT_EQ(Body(ReadFile(aside)), ours);
  ASSERT_TRUE(emulator.PutOutputInPlace()) << emulator.OutputError();
  EXPECT_EQ(Body(ReadFile(cl)), ours);
  EXPECT_EQ(emulator.PendingOutput(), "");
  {
    GcodeEmulator abandoned;
    ASSERT_EQ(abandoned.ConvertFileAside(folder.File("other.nc"), cl), 1);
    EXPECT_TRUE(std::filesystem::exists(abandoned.PendingOutput()));
  }
  EXPECT_EQ(Body(ReadFile(cl)), ours);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"PL.log", "other.nc", "program.cl", "program.nc"}));
}

TEST_F(EmulatorConversionTest, UnreadableControllerFallsBackToIso) {
  emulator.OpenLog(PathOf("PL.log"));
  EXPECT_EQ(emulator.LoadController(PathOf("missing.qvn")), -1);
  EXPECT_EQ(emulator.Config().Name, "Standard_ISO_EIA");
  EXPECT_TRUE(emulator.CloseLog());
  EXPECT_NE(ReadFile(PathOf("PL.log"))
                .find("Unable to read " + PathOf("missing.qvn") + " file. Initialized to ISO\n\tNo such file or directory\n"),
            std::string::npos);

  // Loaded before the conversion opens its log, as a job's controller is:
  // the conversion names the fallback with the file's line and reason.
  const std::string damaged =
      WriteFile("damaged.qvn", "// Section Others\nCircleCenterMode\t\tAbsolute\nMaxArcRadius\t\tnan\n");
  EXPECT_EQ(emulator.LoadController(damaged), -1);
  const Conversion c = Convert("T1\nG0 X1\nM30\n");
  EXPECT_NE(c.log.find("Unable to read " + damaged +
                       " file. Initialized to ISO\n\tline 3: MaxArcRadius \"nan\": not a number\n"),
            std::string::npos)
      << c.log;
  EXPECT_EQ(emulator.ProblemCount(), 1);
  EXPECT_EQ(emulator.Config().CircleCenterMode, 1);

  EXPECT_EQ(emulator.LoadController(ISO_QVN), 0);
  EXPECT_EQ(Convert("T1\nG0 X1\n").log.find("Unable to read"), std::string::npos);
}

TEST_F(EmulatorConversionTest, BlockByBlockUseOpensItsInput) {
  const std::string path = WriteFile("blocks.nc", "G0 X1\nG0 X2\n");
  emulator.OpenInput(path);
  emulator.CloseInput();
  EXPECT_EQ(emulator.ReadBlock(), -2);  // the name went with the input
  emulator.OpenInput(path);
  EXPECT_EQ(emulator.ReadBlock(), 1);
  EXPECT_EQ(emulator.Block().current.text, "G0 X1\n");
  EXPECT_EQ(emulator.Rewind(), 1);
  EXPECT_EQ(emulator.ReadBlock(), 1);
  EXPECT_EQ(emulator.Block().current.lineNumber, 1);
  EXPECT_EQ(emulator.ReadBlock(), 1);
  EXPECT_EQ(emulator.ReadBlock(), -1);
  EXPECT_EQ(emulator.InterpretBlock(), -1);
  EXPECT_EQ(emulator.InputError(), "");
  // A program gone from its folder before it is read again is said to be.
  std::filesystem::remove(path);
  EXPECT_EQ(emulator.Rewind(), 0);
  EXPECT_EQ(emulator.ReadBlock(), -2);
  EXPECT_NE(emulator.InputError(), "");
  emulator.CloseInput();
  EXPECT_EQ(emulator.InputError(), "");
}

// Damaged programs: every prefix, flipped bytes and over-long lines convert
// without a crash and give CL text that ends in whole lines.
TEST_F(EmulatorConversionTest, DamagedProgramsConvertCleanly) {
  const std::string program = ReadFile("data/milling-part.nc");
  ASSERT_FALSE(program.empty());
  for (std::size_t cut = 0; cut <= program.size(); cut += 7) {
    GcodeEmulator fresh;
    const std::string path = WriteFile("cut.nc", program.substr(0, cut));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    EXPECT_EQ(fresh.ConvertFile(path, PathOf("cut.cl")), 1);
    std::filesystem::current_path(previous);
    const std::string cl = ReadFile(PathOf("cut.cl"));
    EXPECT_TRUE(cl.empty() || cl.back() == '\n') << cut;
  }
  for (std::size_t at = 0; at < program.size(); at += 5) {
    std::string flipped = program;
    flipped[at] = static_cast<char>(flipped[at] ^ (at % 2 ? 0x80 : 0x1f));
    EXPECT_EQ(Convert(flipped).result, 1) << at;
  }
  const Conversion longLine = Convert("T1\nG0 X1" + std::string(1000, '5') + "\nG0 Y" + std::string(600, '9') + "\n");
  EXPECT_EQ(longLine.result, 1);
  EXPECT_EQ(longLine.cl.find("nan"), std::string::npos);
  EXPECT_EQ(longLine.cl.find("inf"), std::string::npos);
}

}  // namespace
