/*
 * Checks how controller configurations are built in, read from sectioned text files and refused
 * when a file is damaged. Most tests start from the standard ISO settings, read a small file
 * written to a scratch directory over them, and compare both what changed and what had to stay.
 * Read returns 0 on success and -1 on refusal, while FileProblem gives the reason as text, empty
 * for a good file. The two are checked against each other on the same damaged files.
 */
#include "gcode/controller_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "gcode/tests/support/scratch_dir.h"

namespace {

class ControllerConfigTest : public ScratchDirTest {
 protected:
  // Returns a new configuration on each call, so a test can read a file into one and compare it
  // with another that is untouched.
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

// The lookup takes a whole line of a file, with the name at its front. Some names begin with
// another one, as ExactStop2 does with ExactStop, so the longer must be tried first or it would be
// taken for the shorter. Unknown names and numbers without a name give the fallback values rather
// than an error.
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

// The file mixes plain and CRLF line ends, and the carriage return must not spoil the section name
// or the value 2. Everything the file leaves out stays as the ISO settings had it.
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
  // Set to 4 beforehand so that a value kept can be told from one that was read.
  config.Operation = 4;
  ASSERT_EQ(config.Read(path), 0);
  EXPECT_EQ(config.Name, "Mill_A");
  EXPECT_EQ(config.Operation, 4);  // "Milling" keeps the value
  EXPECT_EQ(config.NumAxes, 5);
  EXPECT_EQ(config.LetterOf(DwellTime), 'P');
  // The file gives X for the delimiter, which marks the role as defined, but its letter still
  // reads as a blank.
  EXPECT_TRUE(config.RoleDefined(Delimiter));
  EXPECT_EQ(config.LetterOf(Delimiter), ' ');
  EXPECT_EQ(config.LetterOf(MiscFunctionCode), 'W');
  // The file has no line for this role, so the ISO letter still answers.
  EXPECT_EQ(config.LetterOf(FunctionCode), 'G');
  // The count covers the three word lines of the file, not the ISO words that were there before.
  EXPECT_EQ(config.wordCount, 3);
  EXPECT_TRUE(config.GDefined(ExactStop2));
  // The line for ExactStop2 must not define the function whose name it begins with. The same holds
  // for LengthCompOn and LengthComp below.
  EXPECT_FALSE(config.GDefined(ExactStop));
  EXPECT_TRUE(config.GDefined(LengthCompOn));
  EXPECT_FALSE(config.GDefined(LengthComp));
  // The line named Unknown is passed over: it neither counts nor makes the read fail.
  EXPECT_EQ(config.gCount, 2);
  EXPECT_FLOAT_EQ(config.mFunctions[TableRotCCW].code, 11.0f);
  // The value runs to the next tab, so the blank inside it is kept and the text after the tab is
  // dropped.
  EXPECT_EQ(config.ModalData, "X Y");
  EXPECT_EQ(config.CircleCenterMode, 0);
  EXPECT_EQ(config.ToolPreSelect, 0);
  EXPECT_EQ(config.DataSetChar, 'L');

  std::string name = "unchanged";
  // ReadHeader reports success with 1, where Read reports it with 0.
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

// Tries the text cut off at every length, with the byte in the middle of what is left altered; a
// cut at 10, for example, changes byte 5. Only the full length is left unaltered. Either result is
// accepted, since the point is that reading ends normally with one of the two.
TEST_F(ControllerConfigTest, DamagedFilesAreReadWithoutHarm) {
  const std::string text =
      "// Section General\nName\t\tMill_A\n\n// Section Word Definition\nToolCode\t\tT\n\n"
      "// Section Function Definition\nRapid\t\t0\t1\tY\n\n// Section Others\nModalData\t\tX\n";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    std::string damaged = text.substr(0, cut);
    // An empty string has no byte to alter. Index 0 is then its terminator, which may only be
    // overwritten with zero, hence the special case.
    if (cut < text.size()) damaged[cut / 2] = static_cast<char>(damaged.empty() ? 0 : damaged[cut / 2] ^ 0x5a);
    ControllerConfig config;
    const int result = config.Read(WriteFile("damaged.qvn", damaged));
    EXPECT_TRUE(result == 0 || result == -1) << result;
  }
}

// Every number of a controller file is read whole: a damaged one makes the
// file no controller, with its line and reason, and reading it changes
// nothing. A key without a value keeps the value.
TEST_F(ControllerConfigTest, DamagedFieldsRefuseTheFile) {
  const std::string digits(400, '9');
  // Each row is one numeric field, with a line that is good apart from the value put in for @.
  // Tabs in a row count as one separator, so an empty DrillCycle code moves the rest along: 9 is
  // read as the code and Y as the modal group, which is why the problem names the group.
  const struct {
    const char* section;
    const char* line;  // @ is where the value goes
    const char* key;   // as the reason names the field
    const char* past;  // one past the field's bound
    const char* emptyProblem;  // null: a key without a value keeps the value
  } fields[] = {
      {"General", "NumAxes\t\t@", "NumAxes", "10", nullptr},
      {"Function Definition", "DrillCycle\t\t@\t9\tY", "DrillCycle code", "10000",
       "line 4: DrillCycle modal group \"Y\": not a number"},
      {"Function Definition", "DrillCycle\t\t81\t@\tY", "DrillCycle modal group", "100",
       "line 4: DrillCycle modal group \"Y\": not a number"},
      {"Misc Function Definition", "ToolChange\t\t@", "ToolChange code", "-1", "line 4: ToolChange code: no value"},
      {"Others", "DecimalConversion\t\t@", "DecimalConversion", "7", nullptr},
      {"Others", "MaxArcRadius\t\t@", "MaxArcRadius", "1000001", nullptr},
  };
  // A number followed by anything else is refused instead of being cut short: 3.0.5 must not pass
  // as 3.0. The value 1e308 is a valid double, so only the range check can stop it.
  const struct {
    std::string value;
    const char* reason;
  } values[] = {
      {"nan", "not a number"},    {"inf", "not a number"},          {"abc", "not a number"},
      {"1e308", "out of range"},  {"30abc", "text after the number"},
      {"3.0.5", "text after the number"},
  };
  const ControllerConfig iso = Iso();
  // FileProblem and Read must agree on each file. The radius and the function count stand in for
  // the whole configuration: a refused file must not leave the count at the one function it lists.
  auto expectRefused = [&](const std::string& text, const std::string& problem) {
    const std::string path = WriteFile("damaged.qvn", text);
    EXPECT_EQ(ControllerConfig::FileProblem(path), problem) << text;
    ControllerConfig config = Iso();
    EXPECT_EQ(config.Read(path), -1) << text;
    EXPECT_FLOAT_EQ(config.MaxArcRadius, iso.MaxArcRadius);
    EXPECT_EQ(config.gCount, iso.gCount);
  };
  for (const auto& field : fields) {
    const std::string head = std::string("// Quorvane (QVN) configuration file\n\n// Section ") + field.section + "\n";
    auto withValue = [&](const std::string& value) {
      std::string line = field.line;
      line.replace(line.find('@'), 1, value);
      return head + line + "\n";
    };
    for (const auto& value : values) {
      expectRefused(withValue(value.value),
                    "line 4: " + std::string(field.key) + " \"" + value.value + "\": " + value.reason);
    }
    // 400 digits are more than a controller line holds.
    expectRefused(withValue(digits), "has a line longer than 199 characters; it is no controller file");
    expectRefused(withValue(field.past), "line 4: " + std::string(field.key) + " \"" + field.past + "\": out of range");
    // Without a value, the fields with a null problem are simply left alone and the file is still
    // read; the others must be refused with their own reason.
    if (field.emptyProblem == nullptr) {
      ControllerConfig config = Iso();
      EXPECT_EQ(config.Read(WriteFile("empty-value.qvn", withValue(""))), 0) << field.line;
    } else {
      expectRefused(withValue(""), field.emptyProblem);
    }
  }
}

// Option words are read by what they contain, whatever their case; a
// type of operation the file names none of keeps the one before.
TEST_F(ControllerConfigTest, OptionWordsAreReadByWhatTheyContain) {
  const std::string path = WriteFile("lathe.qvn",
                                     "// Quorvane (QVN) configuration file\n\n"
                                     "// Section General\nOperation\t\tLathe\n\n"
                                     "// Section Others\nXInDiameter\t\tno\nAlwaysIncremental\t\tyes\n"
                                     "CircleCenterMode\t\tincremental\n");
  EXPECT_EQ(ControllerConfig::FileProblem(path), "");
  ControllerConfig config = Iso();
  // These start at the opposite of what the file says, so a reader that ignored the lines would be
  // caught. Operation starts at 3 because Lathe is not a word it knows, and 3 must remain.
  config.XInDiameter = 1;
  config.CircleCenterMode = 0;
  config.Operation = 3;
  ASSERT_EQ(config.Read(path), 0);
  EXPECT_EQ(config.XInDiameter, 0);
  EXPECT_EQ(config.AlwaysIncremental, 1);
  EXPECT_EQ(config.CircleCenterMode, 1);
  EXPECT_EQ(config.Operation, 3);

  // Each row names its field by a pointer to member, so one loop can check them all. Every row is
  // read into new ISO settings and cannot be affected by the one before.
  const struct {
    const char* section;
    const char* line;
    int ControllerConfig::*field;
    int expected;
  } ints[] = {
      {"General", "Operation\t\tturning", &ControllerConfig::Operation, 1},
      {"General", "Operation\t\tWireEDM", &ControllerConfig::Operation, 3},
      {"Others", "CircleCenterType\t\tr", &ControllerConfig::CircleCenterType, 1},
      {"Others", "CircleCenterType\t\tIJK", &ControllerConfig::CircleCenterType, 0},
      {"Others", "UVCenterMode\t\tINCREMENTAL", &ControllerConfig::UVCenterMode, 1},
      {"Others", "ToolIndex\t\tRelative", &ControllerConfig::ToolIndex, 0},
  };
  for (const auto& c : ints) {
    ControllerConfig read = Iso();
    ASSERT_EQ(read.Read(WriteFile("option.qvn", std::string("// Section ") + c.section + "\n" + c.line + "\n")), 0);
    EXPECT_EQ(read.*c.field, c.expected) << c.line;
  }
  // The flags need a table of their own because they are std::uint8_t, and a pointer to an int
  // member cannot point to them. The digit 1 does not count as yes: ReverseSign with 1 reads as 0.
  const struct {
    const char* line;
    std::uint8_t ControllerConfig::*field;
    int expected;
  } flags[] = {
      {"ReverseSign\tY", &ControllerConfig::ReverseSign, 1},
      {"ReverseSign\t1", &ControllerConfig::ReverseSign, 0},
      {"RotaryAxisUnwind\t\tYES", &ControllerConfig::RotaryAxisUnwind, 1},
      {"ToolPreSelect\t\tno", &ControllerConfig::ToolPreSelect, 0},
      {"ToolChangeWithM06\t\tyes", &ControllerConfig::ToolChangeWithM06, 1},
  };
  for (const auto& c : flags) {
    ControllerConfig read = Iso();
    // Cleared first, so that the row expecting 1 proves the word was read.
    read.ToolChangeWithM06 = 0;
    ASSERT_EQ(read.Read(WriteFile("option.qvn", std::string("// Section Others\n") + c.line + "\n")), 0);
    EXPECT_EQ(read.*c.field, c.expected) << c.line;
  }
  // A function's flag is set by a word containing Y and kept by any other.
  ControllerConfig functions = Iso();
  ASSERT_EQ(functions.Read(WriteFile("flags.qvn", "// Section Function Definition\nDwell\t\t4\t0\tyes\n"
                                                  "Rapid\t\t0\t1\tno\n")),
            0);
  EXPECT_EQ(functions.gFunctions[Dwell].flag, 1);
  // Compared with the ISO value instead of a fixed number, because "no" leaves the flag as it was
  // rather than clearing it.
  EXPECT_EQ(functions.gFunctions[Rapid].flag, Iso().gFunctions[Rapid].flag);
}

// The bundled controllers are sound.
TEST_F(ControllerConfigTest, BundledControllersAreRead) {
  // ISO_QVN is a macro holding the path of the ISO controller file. The first parent_path drops
  // the file name and the next two climb two directories, to the one that holds examples.
  const std::filesystem::path iso(ISO_QVN);
  const std::filesystem::path rotary = iso.parent_path().parent_path().parent_path() / "examples/rotary/rotary.qvn";
  for (const std::string& path : {iso.string(), rotary.string()}) {
    EXPECT_EQ(ControllerConfig::FileProblem(path), "") << path;
    ControllerConfig config;
    EXPECT_EQ(config.Read(path), 0) << path;
  }
}

// A line longer than any controller line, or a directory, is no
// controller file.
TEST_F(ControllerConfigTest, OddFilesAreRefused) {
  // Starts from a plain configuration, without the ISO settings, as only the results matter here.
  ControllerConfig config;
  EXPECT_EQ(config.Read(WriteFile("long.qvn", "// Section Others\nModalData\t\t" + std::string(1000, 'A') + "\n")), -1);
  EXPECT_EQ(config.Read(dir_.Path()), -1);
  std::string name = "kept";
  EXPECT_EQ(ControllerConfig::ReadHeader(dir_.Path(), name), -1);
}

// What a headless conversion refuses to take for a controller, with the
// reason it gives; none of them may block or read without end.
TEST_F(ControllerConfigTest, FileProblemNamesWhatIsNoControllerFile) {
  // Opening a pipe for reading normally waits until something opens it for writing, and nothing
  // here does. A reader that opened it without checking its type would hang the test. /dev/zero is
  // the other trap, as it never reaches an end.
  const std::string fifo = PathOf("pipe.qvn");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The first row is a good file with CRLF line ends and must give no problem. The G-code program
  // is plain text, so it is refused only for its lack of a section line.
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
