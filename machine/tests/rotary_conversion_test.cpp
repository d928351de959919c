#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "gcode/gcode_emulator.h"
#include "machine/emulator_machine_reader.h"
#include "machine/tests/support/work_dir.h"

namespace {

using RotaryConversionTest = WorkDirTest;

// The lines of a CL file after its header, which names the program's path.
std::string Body(const std::string& cl) {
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
    ASSERT_TRUE(a >> wordA) << "ends before word " << word << ": " << wordE;
    char* endA = nullptr;
    char* endE = nullptr;
    const double numberA = std::strtod(wordA.c_str(), &endA);
    const double numberE = std::strtod(wordE.c_str(), &endE);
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
  if (std::getenv("UPDATE_GOLDEN")) WriteWholeFile(golden, Body(ReadWholeFile("two-faces.cl")));
  ExpectSameCl(Body(ReadWholeFile("two-faces.cl")), ReadWholeFile(golden));
}

TEST_F(RotaryConversionTest, WithoutAMachineFileTheEmulatorKeepsNone) {
  InstallEmulatorMachineReader();
  GcodeEmulator emulator;
  emulator.LoadMachine("");
  EXPECT_FALSE(emulator.HasMachine());
  emulator.LoadMachine("missing.mdl");
  EXPECT_FALSE(emulator.HasMachine());
}

}  // namespace
