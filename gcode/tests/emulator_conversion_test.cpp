#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "gcode/tests/support/conversion.h"
#include "test_support/file_size_limit.h"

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

TEST_F(EmulatorConversionTest, EndCodeStopsTheConversion) {
  for (const char* end : {"M30", "M2"}) {
    const Conversion c = Convert(std::string("T1\nG0 X1\n") + end + "\nG0 X2\n");
    EXPECT_EQ(Body(c.cl), "1 LOADTL/ 1 \n2 RAPID \n2 GOTO / 1, 0, 0 \n") << end;
  }
  EXPECT_EQ(Body(Convert("T1\nG0 X1").cl), "1 LOADTL/ 1 \n2 RAPID \n2 GOTO / 1, 0, 0 \n");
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

TEST_F(EmulatorConversionTest, LoggedCodesAndToolChangeWarnings) {
  emulator.Job().useM06 = 1;
  const Conversion c = Convert("G5.1\nN20 G5.1 M6\nM77\nM77\nM6T5\nG0 X1\n");
  EXPECT_NE(c.log.find("G5.1 not parsed\n"), std::string::npos);
  EXPECT_EQ(c.log.find("G5.1 not parsed\n"), c.log.rfind("G5.1 not parsed\n"));
  EXPECT_EQ(c.log.find("M77 not parsed\n"), c.log.rfind("M77 not parsed\n"));
  EXPECT_NE(c.log.find("Warning:\tLine 20 -  improper usage of load tool command\n"), std::string::npos);
  EXPECT_EQ(emulator.Job().useM06, 0);
  EXPECT_NE(c.cl.find("5 LOADTL/ 5 \n6 RAPID \n"), std::string::npos);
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

// A disk that fills up part way through the CL file: the conversion fails
// with the reason, and the previous CL file stays as it was.
TEST_F(EmulatorConversionTest, UnwrittenClKeepsThePreviousOne) {
  const std::string previous = WriteFile("program.cl", "the previous CL\n");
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
  EXPECT_EQ(c.cl, "the previous CL\n");
  EXPECT_EQ(Convert(program).result, 1);
  EXPECT_EQ(emulator.OutputError(), "");
}

TEST_F(EmulatorConversionTest, UnreadableControllerFallsBackToIso) {
  emulator.OpenLog(PathOf("PL.log"));
  EXPECT_EQ(emulator.LoadController(PathOf("missing.qvn")), -1);
  EXPECT_EQ(emulator.Config().Name, "Standard_ISO_EIA");
  EXPECT_TRUE(emulator.CloseLog());
  EXPECT_NE(ReadFile(PathOf("PL.log")).find("Unable to read " + PathOf("missing.qvn") + " file. Initialized to ISO\n"),
            std::string::npos);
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
