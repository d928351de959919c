#include "gcode/controller_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "gcode/tests/support/scratch_dir.h"

namespace {

class ControllerConfigTest : public ScratchDirTest {
 protected:
  ControllerConfig Iso() const {
    ControllerConfig config;
    config.SetStandardIso();
    return config;
  }
};

TEST_F(ControllerConfigTest, IsoDefinesItsLettersAndCodes) {
  const ControllerConfig config = Iso();
  EXPECT_EQ(config.LetterOf(HorizontalAxis), 'X');
  EXPECT_EQ(config.LetterOf(RapidClearanceLevel), 'R');
  EXPECT_FALSE(config.RoleDefined(CircleDepthCenter));
  EXPECT_FALSE(config.RoleDefined(DwellTime));
  EXPECT_FLOAT_EQ(config.gFunctions[RightRHTappingCycle].code, 84.2f);
  EXPECT_EQ(config.gFunctions[CancelCycle].modalGroup, 9);
  EXPECT_TRUE(config.MDefined(EndProgram));
  EXPECT_FALSE(config.MDefined(TableRotCCW));
  EXPECT_EQ(config.DecimalConversion, 0);
  EXPECT_EQ(config.CircleCenterMode, 1);
}

TEST_F(ControllerConfigTest, NamesAndIdsFollowTheirTestOrder) {
  EXPECT_EQ(GFunctionId("ExactStop2\t\t9.1\t0\tN"), ExactStop2);
  EXPECT_EQ(GFunctionId("LengthCompOn\t43"), LengthCompOn);
  EXPECT_EQ(GFunctionId("DrillDwellCycle 82"), DrillDwellCycle);
  EXPECT_EQ(GFunctionId("ReturnToRef2 30"), ReturnToRef2);
  EXPECT_EQ(GFunctionId("Nothing"), FunctionNotSet);
  EXPECT_EQ(MFunctionId("OptionalStop 1"), OptionalStop);
  EXPECT_EQ(MFunctionId("SpindleStop 5"), SpindleStop);
  EXPECT_STREQ(MachineTypeName(42), "Other");
  EXPECT_STREQ(WordRoleName(-1), "DataTypeNotSet");
  EXPECT_STREQ(GFunctionName(61), "FunctionNotSet");
}

TEST_F(ControllerConfigTest, FileItemsReplaceOnlyWhatTheyName) {
  const std::string path = WriteFile("one.qvn",
                                     "// Quorvane (QVN) configuration file\n\n"
                                     "// Section Others\r\nDecimalConversion\t\t2\r\n");
  ControllerConfig config = Iso();
  ASSERT_EQ(config.Read(path), 0);
  EXPECT_EQ(config.DecimalConversion, 2);
  EXPECT_EQ(config.Name, "Standard_ISO_EIA");
  EXPECT_EQ(config.LetterOf(SpindleAxis), 'Z');
  EXPECT_EQ(config.CircleCenterMode, 1);
}

TEST_F(ControllerConfigTest, ReadsEverySection) {
  const std::string path = WriteFile(
      "full.qvn",
      "// Quorvane (QVN) configuration file\n\n"
      "// Section General\nName\t\tMill_A\nOperation\t\tMilling\nNumAxes\t\t5\n\n"
      "// Section Word Definition\nDwellTime\t\tP\nDelimiter\t\tX\nMiscFunctionCode\t\tW\n\n"
      "// Section Function Definition\nExactStop2\t\t9.1\t0\tN\nLengthCompOn\t\t43.5\t8\tY\n"
      "Unknown\t\t1\t1\tY\n\n"
      "// Section Misc Function Definition\nTableRotCCW\t\t11\n\n"
      "// Section Others\nModalData\t\tX Y\tignored\nCircleCenterMode\t\tAbsolute\n"
      "ToolPreSelect\t\tNo\nDataSetChar\t\tL\n");
  ControllerConfig config = Iso();
  config.Operation = 4;
  ASSERT_EQ(config.Read(path), 0);
  EXPECT_EQ(config.Name, "Mill_A");
  EXPECT_EQ(config.Operation, 4);  // "Milling" keeps the value
  EXPECT_EQ(config.NumAxes, 5);
  EXPECT_EQ(config.LetterOf(DwellTime), 'P');
  EXPECT_TRUE(config.RoleDefined(Delimiter));
  EXPECT_EQ(config.LetterOf(Delimiter), ' ');
  EXPECT_EQ(config.LetterOf(MiscFunctionCode), 'W');
  EXPECT_EQ(config.LetterOf(FunctionCode), 'G');
  EXPECT_EQ(config.wordCount, 3);
  EXPECT_TRUE(config.GDefined(ExactStop2));
  EXPECT_FALSE(config.GDefined(ExactStop));
  EXPECT_TRUE(config.GDefined(LengthCompOn));
  EXPECT_FALSE(config.GDefined(LengthComp));
  EXPECT_EQ(config.gCount, 2);
  EXPECT_FLOAT_EQ(config.mFunctions[TableRotCCW].code, 11.0f);
  EXPECT_EQ(config.ModalData, "X Y");
  EXPECT_EQ(config.CircleCenterMode, 0);
  EXPECT_EQ(config.ToolPreSelect, 0);
  EXPECT_EQ(config.DataSetChar, 'L');

  std::string name = "unchanged";
  EXPECT_EQ(ControllerConfig::ReadHeader(path, name), 1);
  EXPECT_EQ(name, "Mill_A");
}

TEST_F(ControllerConfigTest, MissingFileChangesNothing) {
  ControllerConfig config = Iso();
  EXPECT_EQ(config.Read(PathOf("absent.qvn")), -1);
  EXPECT_EQ(config.Name, "Standard_ISO_EIA");
  std::string name = "kept";
  EXPECT_EQ(ControllerConfig::ReadHeader(PathOf("absent.qvn"), name), -1);
  EXPECT_EQ(name, "kept");
}

TEST_F(ControllerConfigTest, DamagedFilesAreReadWithoutHarm) {
  const std::string text =
      "// Section General\nName\t\tMill_A\n\n// Section Word Definition\nToolCode\t\tT\n\n"
      "// Section Function Definition\nRapid\t\t0\t1\tY\n\n// Section Others\nModalData\t\tX\n";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    std::string damaged = text.substr(0, cut);
    if (cut < text.size()) damaged[cut / 2] = static_cast<char>(damaged.empty() ? 0 : damaged[cut / 2] ^ 0x5a);
    ControllerConfig config;
    EXPECT_EQ(config.Read(WriteFile("damaged.qvn", damaged)), 0);
  }
}

// A line longer than any controller line, or a directory, is no
// controller file.
TEST_F(ControllerConfigTest, OddFilesAreRefused) {
  ControllerConfig config;
  EXPECT_EQ(config.Read(WriteFile("long.qvn", "// Section Others\nModalData\t\t" + std::string(1000, 'A') + "\n")), -1);
  EXPECT_EQ(config.Read(dir_.Path()), -1);
  std::string name = "kept";
  EXPECT_EQ(ControllerConfig::ReadHeader(dir_.Path(), name), -1);
}

// What a headless conversion refuses to take for a controller, with the
// reason it gives; none of them may block or read without end.
TEST_F(ControllerConfigTest, FileProblemNamesWhatIsNoControllerFile) {
  const std::string fifo = PathOf("pipe.qvn");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string problem;
  } cases[] = {
      {WriteFile("mill.qvn", "// Quorvane configuration\r\n\r\n// Section General\r\nName\t\tMill_A\r\n"), ""},
      {fifo, "Is a named pipe"},
      {dir_.Path(), "Is a directory"},
      {"/dev/zero", "Is a device"},
      {PathOf("absent.qvn"), "No such file or directory"},
      {WriteFile("empty.qvn", ""), "is empty"},
      {WriteFile("zeros.qvn", std::string(100000, '\0')), "Holds binary (non-text) data"},
      {WriteFile("binary.qvn", "// Section General\nName\t\x01\x02\x7f\n"), "contains binary (non-text) data"},
      {WriteFile("program.qvn", "G0 X1\nG1 Y2 F100\n"), "has no \"// Section\" line; it is no controller file"},
  };
  for (const auto& c : cases) EXPECT_EQ(ControllerConfig::FileProblem(c.path), c.problem) << c.path;
}

}  // namespace
