/*
 * Converts rotary-axis programs to CL files using a machine model, and checks the output, the
 * warnings and the reasons for refusing a model. Each test installs the machine reader before it
 * calls LoadMachine; the conversions also load a controller first. Output is compared with a
 * stored golden text by a tolerant word comparison, after the header with its path is cut off.
 * Files are written to a work directory, so the examples themselves are only read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "gcode/gcode_emulator.h"
#include "machine/emulator_machine_reader.h"
#include "machine/tests/support/work_dir.h"

namespace {

using RotaryConversionTest = WorkDirTest;

// The lines of a CL file after its header, which names the program's path.
std::string Body(const std::string& cl) {
  // The marker line stays in the result. Text without it is returned whole, so a missing marker
  // shows up as a mismatch instead of an empty body.
  const std::size_t header = cl.find("0 NSIDES/ 16 \n");
  return header == std::string::npos ? cl : cl.substr(header);
}

// Compares CL texts word by word, numbers within 1e-4: the machine's
// moves are composed in floats.
void ExpectSameCl(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual), e(expected);
  std::string wordA, wordE;
  int word = 0;
  while (e >> wordE) {
    ++word;
    // ASSERT leaves only this helper, not the calling test. Splitting at white space means that
    // spacing and line breaks are not compared.
    ASSERT_TRUE(a >> wordA) << "ends before word " << word << ": " << wordE;
    char* endA = nullptr;
    char* endE = nullptr;
    const double numberA = std::strtod(wordA.c_str(), &endA);
    const double numberE = std::strtod(wordE.c_str(), &endE);
    // Both words must be numbers to their last character to get the tolerance: 2.00005 matches 2,
    // while a word such as X2 has to match exactly.
    if (*endE == '\0' && endE != wordE.c_str() && *endA == '\0' && endA != wordA.c_str()) {
      EXPECT_NEAR(numberA, numberE, 1e-4) << "word " << word;
    } else {
      EXPECT_EQ(wordA, wordE) << "word " << word;
    }
  }
  EXPECT_FALSE(a >> wordA) << "more words than expected: " << wordA;
}

TEST_F(RotaryConversionTest, AFourAxisProgramConvertsWithTheMachinesKinematics) {
  InstallEmulatorMachineReader();
  GcodeEmulator emulator;
  ASSERT_EQ(emulator.LoadController(ExampleFile("rotary/rotary.qvn")), 0);
  emulator.LoadMachine(ExampleFile("rotary/rotary.mdl"));
  ASSERT_TRUE(emulator.HasMachine());
  ASSERT_EQ(emulator.ConvertFile(ExampleFile("rotary/two-faces.nc"), "two-faces.cl"), 1);
  emulator.CloseInput();
  emulator.FreeMachine();
  EXPECT_FALSE(emulator.HasMachine());
  const std::string golden = std::string(KOLBRANE_TEST_DATA_DIR) + "/two-faces.cl";
  // With UPDATE_GOLDEN set, the golden file is rewritten first and the comparison then runs
  // against the new text. Only the body is stored, so the golden holds no path.
  if (std::getenv("UPDATE_GOLDEN")) WriteWholeFile(golden, Body(ReadWholeFile("two-faces.cl")));
  ExpectSameCl(Body(ReadWholeFile("two-faces.cl")), ReadWholeFile(golden));
}

// A rotary word for an axis the machine lacks (the 3-axis mill named in a
// 4-axis job) turns nothing: each one is named with its line.
TEST_F(RotaryConversionTest, EachRotaryWordTheMachineHasNoAxisForIsNamed) {
  InstallEmulatorMachineReader();
  Write("turn.nc", "G20 G90 G17\nT1 M6\nG0 X0 Y0 Z1\nG0 A90.\nG1 X1 A45. F10\nG1 Y1\nM30\n");
  const struct {
    std::string machine;
    std::vector<std::string> problems;
  } cases[] = {
      {"rotary/rotary.mdl", {}},
      {"mill/mill.mdl",
       {"Warning:\tLine 4 -  A90. turns no axis in the CL: the machine of the job's MachineFile has no A axis; "
        "the word is left out of the CL",
        "Warning:\tLine 5 -  A45. turns no axis in the CL: the machine of the job's MachineFile has no A axis; "
        "the word is left out of the CL"}},
  };
  // The controller is the 4-axis one in both cases and only the machine changes, so the warnings
  // come from the model's lack of an A axis. Conversion still returns 1, as a dropped word is a
  // warning.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    GcodeEmulator emulator;
    ASSERT_EQ(emulator.LoadController(ExampleFile("rotary/rotary.qvn")), 0);
    emulator.LoadMachine(ExampleFile(c.machine));
    ASSERT_TRUE(emulator.HasMachine());
    ASSERT_EQ(emulator.ConvertFile(dir_.File("turn.nc"), dir_.File("turn.cl")), 1);
    EXPECT_EQ(emulator.ProblemLines(), c.problems);
    EXPECT_EQ(emulator.ProblemCount(), static_cast<int>(c.problems.size()));
  }
}

// A machine file the machine check refuses gives the conversion no machine
// rather than one without the axis it lost, and says why.
TEST_F(RotaryConversionTest, AMachineFileCutShortOrDamagedGivesNoMachine) {
  InstallEmulatorMachineReader();
  const std::string whole = ReadWholeFile(ExampleFile("rotary/rotary.mdl"));
  const std::string axisLine = "AxisLine (0,0,-10,1,0,0)";
  const std::size_t at = whole.find(axisLine);
  ASSERT_NE(at, std::string::npos);
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {whole.substr(0, at) + "AxisLine (0,0,nan,1,0,0)" + whole.substr(at + axisLine.size()),
       "rotary.mdl line 36: \"nan\": not a number"},
      {whole.substr(0, at + 18), "rotary.mdl line 36: AxisLine: a parenthesis is not closed"},
      {whole.substr(0, whole.find("\tJoin A on X")), "rotary.mdl: assembly A is not joined to the machine"},
      {whole.substr(0, at), "rotary.mdl: rotary axis A has no AxisLine"},
      {whole.substr(0, whole.find("// Define the spindle")), "rotary.mdl: no Spindle assembly"},
  };
  // The model's data and axis files are read with it.
  for (const char* name : {"machine.dat", "X.dat", "Y.dat", "Z.dat", "A.dat"})
    Write(name, ReadWholeFile(ExampleFile(std::string("rotary/") + name)));
  // Each case overwrites the same rotary.mdl beside the copied data files, and a new emulator
  // keeps one case's machine or error out of the next.
  for (const auto& each : cases) {
    const String path = Write("rotary.mdl", each.text);
    GcodeEmulator emulator;
    emulator.LoadMachine(path.Text());
    EXPECT_FALSE(emulator.HasMachine());
    EXPECT_NE(emulator.MachineError().find(each.reason), std::string::npos) << emulator.MachineError();
  }
}

TEST_F(RotaryConversionTest, WithoutAMachineFileTheEmulatorKeepsNone) {
  InstallEmulatorMachineReader();
  GcodeEmulator emulator;
  emulator.LoadMachine("");
  EXPECT_FALSE(emulator.HasMachine());
  // The same emulator takes both loads, so a missing file is also tried after a load that gave no
  // machine.
  emulator.LoadMachine("missing.mdl");
  EXPECT_FALSE(emulator.HasMachine());
}

}  // namespace
