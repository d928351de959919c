#include "gcode/gcode_job.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "gcode/tests/support/scratch_dir.h"
#include "test_support/file_size_limit.h"

namespace {

class GcodeJobTest : public ScratchDirTest {
 protected:
  GcodeJob ReadJob(const std::string& text) {
    GcodeJob job;
    EXPECT_EQ(job.Read(WriteFile("t.job", text)), 1);
    return job;
  }
};

TEST_F(GcodeJobTest, KeysAndTheirValues) {
  EXPECT_EQ(ReadJob("Gcodefile\tPART.NC\n").gcodeFile, "PART.NC");
  // A file name is the rest of the line: it may hold blanks.
  EXPECT_EQ(ReadJob("Gcodefile\tmy part.nc \t\n").gcodeFile, "my part.nc");
  EXPECT_EQ(ReadJob("  MachineFile  my mill.mdl\r\n").machineFile, "my mill.mdl");
  EXPECT_EQ(ReadJob("Gcodefile = PART.NC\n").gcodeFile, "= PART.NC");
  EXPECT_FLOAT_EQ(ReadJob("scalefactor -5\n").scaleFactor, 1000.0f);
  EXPECT_FLOAT_EQ(ReadJob("ScaleFactor 0\n").scaleFactor, 0.0f);
  EXPECT_EQ(ReadJob("UseDecimals -1\n").useDecimals, 0);
  EXPECT_EQ(ReadJob("UseG90G91 2\n").useG90G91, 1);
  EXPECT_FLOAT_EQ(ReadJob("RefLocation 1 2\n").refLocation[0], 0.0f);
  EXPECT_FLOAT_EQ(ReadJob("RefLocation2 1 2 3\n").refLocation2[2], 3.0f);
  EXPECT_EQ(ReadJob("Operation Turning\n").operation, 1);
  EXPECT_EQ(ReadJob("Operation LaserCutting\n").operation, 0);
  EXPECT_EQ(ReadJob("UnitConversion inchtometric\n").unitConversion, InchToMetric);
  EXPECT_EQ(ReadJob("SettingWCS NoProcess\n").settingWcs, NoProcess);
  EXPECT_EQ(ReadJob("UseM06 yes\n").useM06, 1);
  EXPECT_EQ(ReadJob("(Gcodefile X)\n% Gcodefile Y\n/Gcodefile Z\nUseM06 No\n").gcodeFile, "");
  for (const char* line : {"FixOffset G55 1.5 2.5 3.5\n", "FixOffset = G55, 1.5, 2.5, 3.5\n"}) {
    const Vector3 offset = ReadJob(line).fixtureOffsets[1];
    EXPECT_FLOAT_EQ(offset.x, 1.5f);
    EXPECT_FLOAT_EQ(offset.y, 2.5f);
    EXPECT_FLOAT_EQ(offset.z, 3.5f);
  }
  EXPECT_EQ(ReadJob("NumberOfAxes 5\n").numberOfAxes, 5);
  const GcodeJob g60 = ReadJob("FixOffset G60 1 2 3\n");
  for (const Vector3& offset : g60.fixtureOffsets) EXPECT_FLOAT_EQ(offset.x, 0.0f);
}

TEST_F(GcodeJobTest, SavedJobReadsBackTheSame) {
  GcodeJob job;
  job.controllerFile = "ISO.QVN";
  job.controllerName = "Standard ISO/EIA";
  job.machineFile = "mill.mch";
  job.integratedMachineFile = "cell.mdl";
  job.gcodeFile = "my part.nc";
  job.operation = 2;
  job.numberOfAxes = 5;
  job.refLocation[2] = 10.0f;
  job.refLocation2[0] = -4.0f;
  job.toolCount = 2;
  job.tools[0].type = kToolApt7;
  job.tools[0].number = 1;
  job.tools[0].diameter = 10.0f;
  job.tools[1].type = kToolTurning;
  job.tools[1].shape = kShapeGroove;
  job.tools[1].number = 2;
  job.tools[1].noseAngleOrWidth = 3.0f;
  job.dCount = 1;
  job.dCodes[0] = {12, 5.0f};
  job.hCount = 1;
  job.hCodes[0] = {3, 100.0f};
  job.fixtureOffsets[5] = Vector3(1, 2, 3);
  job.unitConversion = MetricToInch;
  job.settingWcs = NoProcessBeforeTC;
  job.showToolWithRotaryTable = 0;
  job.useM06 = 1;
  job.AddStockLine("StockBox 0 0 0 10 10 10\n");
  const std::string path = PathOf("saved.job");
  ASSERT_EQ(job.Write(path), 1);

  GcodeJob back;
  ASSERT_EQ(back.Read(path), 1);
  EXPECT_EQ(back.controllerFile, job.controllerFile);
  EXPECT_EQ(back.controllerName, job.controllerName);
  EXPECT_EQ(back.machineFile, job.machineFile);
  EXPECT_EQ(back.integratedMachineFile, job.integratedMachineFile);
  EXPECT_EQ(back.gcodeFile, job.gcodeFile);
  EXPECT_EQ(back.operation, 2);
  EXPECT_EQ(back.numberOfAxes, 5);
  EXPECT_FLOAT_EQ(back.refLocation[2], 10.0f);
  EXPECT_FLOAT_EQ(back.refLocation2[0], -4.0f);
  ASSERT_EQ(back.toolCount, 2);
  EXPECT_FLOAT_EQ(back.tools[0].diameter, 10.0f);
  EXPECT_EQ(back.tools[1].shape, kShapeGroove);
  EXPECT_FLOAT_EQ(back.tools[1].noseAngleOrWidth, 3.0f);
  ASSERT_EQ(back.dCount, 1);
  EXPECT_FLOAT_EQ(back.GetDcodeValue(12), 5.0f);
  ASSERT_EQ(back.hCount, 1);
  EXPECT_EQ(back.hCodes[0].number, 3);
  EXPECT_FLOAT_EQ(back.fixtureOffsets[5].z, 3.0f);
  EXPECT_EQ(back.unitConversion, MetricToInch);
  EXPECT_EQ(back.settingWcs, NoProcessBeforeTC);
  EXPECT_EQ(back.showToolWithRotaryTable, 0);
  EXPECT_EQ(back.useM06, 1);
  ASSERT_EQ(back.stockLineCount, 1);
  EXPECT_EQ(back.stockLines[0], "StockBox 0 0 0 10 10 10\n");
  EXPECT_EQ(back.GetJobFileName(), path);
}

// The standard controller standing for a job that named none is not
// saved as the job's own: the saved job names none either.
TEST_F(GcodeJobTest, AJobNamingNoControllerIsSavedNamingNone) {
  GcodeJob job;
  job.controllerFile = "ISO.QVN";
  job.standardController = true;
  ASSERT_EQ(job.Write(PathOf("saved.job")), 1);
  GcodeJob back;
  ASSERT_EQ(back.Read(PathOf("saved.job")), 1);
  EXPECT_EQ(back.controllerFile, "");
}

// A relative program name is the job's own folder's; the current
// directory's only where the job's folder holds no file of that name, and
// then the one current when the job was read, wherever the run moves
// later (loading a machine moves into the machine's folder).
TEST_F(GcodeJobTest, ARelativeProgramIsTheJobsFolders) {
  std::filesystem::create_directory(PathOf("jobs"));
  std::filesystem::create_directory(PathOf("machine"));
  for (const char* name : {"part.nc", "jobs/part.nc", "here.nc", "machine/here.nc"}) WriteFile(name, "");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_.Path());
  const std::pair<std::string, std::string> cases[] = {
      {"part.nc", PathOf("jobs/part.nc")},  // in both
      {"here.nc", PathOf("here.nc")},       // in the current directory only
      {"gone.nc", PathOf("jobs/gone.nc")},  // in neither: where it was looked for
      {PathOf("here.nc"), PathOf("here.nc")},
  };
  for (const auto& [named, path] : cases) {
    GcodeJob job;
    ASSERT_EQ(job.Read(WriteFile("jobs/t.job", "Gcodefile\t" + named + "\n")), 1);
    EXPECT_EQ(job.ProgramPath(), path) << named;
    std::filesystem::current_path(PathOf("machine"));
    EXPECT_EQ(job.ProgramPath(), path) << named << " from another folder";
    std::filesystem::current_path(dir_.Path());
  }
  std::filesystem::current_path(previous);
}

TEST_F(GcodeJobTest, WriteFailureKeepsTheOldFileAndTellsWhy) {
  GcodeJob job;
  EXPECT_EQ(job.Write(PathOf("no-such-dir/x.job")), -1);
  EXPECT_EQ(job.FileError(), std::strerror(ENOENT));
  const std::string path = WriteFile("old.job", "Gcodefile OLD\n");
  job.AddStockLine(std::string(20000, 'x'));
  {
    FileSizeLimit limit(1000);  // the disk fills up part way
    EXPECT_EQ(job.Write(path), -1);
  }
  EXPECT_EQ(job.FileError(), std::strerror(EFBIG));
  EXPECT_EQ(ReadFile(path), "Gcodefile OLD\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1);
}

// A named pipe would block the reader, a directory would read as an empty
// job, and an endless line is no job line.
TEST_F(GcodeJobTest, OddFilesAreRefused) {
  GcodeJob job;
  ASSERT_EQ(::mkfifo(PathOf("pipe.job").c_str(), 0600), 0);
  EXPECT_EQ(job.Read(PathOf("pipe.job")), -1);
  EXPECT_EQ(job.FileError(), "Is a named pipe");
  EXPECT_EQ(job.Read(dir_.Path()), -1);
  EXPECT_EQ(job.FileError(), "Is a directory");
  EXPECT_EQ(job.ScanProgramTools(dir_.Path()), -1);
  // A binary program is refused at its first block, not read through.
  const std::string zeros = WriteFile("zeros.nc", "");
  std::filesystem::resize_file(zeros, 2ull << 30);
  EXPECT_EQ(job.ScanProgramTools(zeros), -1);
  EXPECT_EQ(job.FileError(), "Holds binary (non-text) data");
  EXPECT_EQ(job.Read(WriteFile("long.job", "Gcodefile " + std::string(100000, 'a') + "\n")), -2);
  EXPECT_EQ(job.FileError(), "line 1 is longer than 8192 characters");
}

// Every number of a stock, fixture, tool or D offset record is taken only
// as the APT reader takes a statement's; a bad one refuses the whole job
// with its line and the reason, and so does one record more than the job
// holds.
// Every numeric field of every record, damaged one at a time: the job is
// refused with the line, the record, the field and the reason.
TEST_F(GcodeJobTest, RecordsWithDamagedNumbersRefuseTheJob) {
  const struct {
    std::string before, after;  // the record around the field tried
    std::string named;          // how the refusal names that field
    const char* past;           // one past the field's bound
    const char* minusOne;       // the reason -1 is refused for, or none
    bool whole;                 // a whole number ("1e308" has text after "1")
    std::string empty;          // the refusal of the field left out, or none
  } kinds[] = {
      {"StockBox 0 0 0 10 10 ", "", "StockBox: value 6 ", "1000001", nullptr, false, "StockBox: fewer than 6 values"},
      {"FixtureCylinder 0 0 0 0 0 1 ", "", "FixtureCylinder: value 7 ", "1000001", "is a negative length", false,
       "FixtureCylinder: fewer than 7 values"},
      {"Tool Mill Apt7 1 ", " 0 0 0 0 0 2 0 T1", "Tool: value 1 ", "10001", "is a negative length", false,
       "Tool: value 8 \"T1\" is not a number"},
      {"Tool Mill Apt7 1 1 0 0 0 ", " 0 2 0 T1", "Tool: value 5 ", "-10001", nullptr, false,
       "Tool: value 8 \"T1\" is not a number"},
      {"Tool Mill Apt7 ", " 1 0 0 0 0 0 2 0 T1", "Tool: tool number ", "2147483648", "is out of range", true,
       "Tool: value 8 \"T1\" is not a number"},
      {"Dcode 1 ", "", "Dcode: value ", "-10001", nullptr, false, ""},
      {"Hcode 1 ", "", "Hcode: value ", "-10001", nullptr, false, ""},
      {"Hcode ", " 1", "Hcode: number ", "2147483648", "is out of range", true, ""},
      {"FixOffset G54 1 ", " 3", "FixOffset: value 2 ", "1000001", nullptr, false, ""},
      {"FixOffset G", " 1 2 3", "FixOffset: system ", "2147483648", nullptr, true, ""},
      {"RefLocation2 1 ", " 3", "RefLocation2: value 2 ", "-1000001", nullptr, false, ""},
      {"NumberOfAxes ", "", "NumberOfAxes: ", "7", "is out of range", true, "NumberOfAxes: \"\" has no value"},
      {"UseDecimals ", "", "UseDecimals: ", "2147483648", nullptr, true, "UseDecimals: \"\" has no value"},
      {"ScaleFactor ", "", "ScaleFactor: ", "1e39", nullptr, false, "ScaleFactor: \"\" has no value"},
  };
  const std::string digits(400, '7');
  for (const auto& kind : kinds) {
    const std::pair<std::string, std::string> fields[] = {
        {"nan", "is not a number"},
        {"inf", "is not a number"},
        {"abc", "is not a number"},
        {"1e308", kind.whole ? "has text after the number" : "is out of range"},
        {digits, "is out of range"},
        {"2abc", "has text after the number"},
        {"-1", kind.minusOne != nullptr ? kind.minusOne : ""},
        {kind.past, "is out of range"}};
    for (const auto& [field, reason] : fields) {
      GcodeJob job;
      const int result = job.Read(WriteFile("t.job", "Gcodefile part.nc\n" + kind.before + field + kind.after + "\n"));
      if (reason.empty()) {
        EXPECT_EQ(result, 1) << kind.before << field;  // a value the record lacks, or of either sign
        continue;
      }
      EXPECT_EQ(result, -2) << kind.before << field;
      EXPECT_EQ(job.FileError(), "line 2: " + kind.named + "\"" + field + "\" " + reason);
    }
    GcodeJob job;
    const int result = job.Read(WriteFile("t.job", "Gcodefile part.nc\n" + kind.before + kind.after + "\n"));
    EXPECT_EQ(result, kind.empty.empty() ? 1 : -2) << kind.before;
    EXPECT_EQ(job.FileError(), kind.empty.empty() ? "" : "line 2: " + kind.empty);
  }
  // Values beyond those the record has are text after it.
  for (const std::string record : {"StockBox 0 0 0 1 1 1 7", "RefLocation 1 2 3 4", "FixOffset G54 1,5 2 3",
                                   "Dcode 1 2 3", "NumberOfAxes 3 4"}) {
    GcodeJob job;
    EXPECT_EQ(job.Read(WriteFile("t.job", record + "\n")), -2) << record;
    EXPECT_NE(job.FileError().find("more than"), std::string::npos) << job.FileError();
  }
}

// Parentheses and commas separate a record's numbers as blanks do, in every
// record that holds numbers.
TEST_F(GcodeJobTest, ANumberInParenthesesIsTheNumberAndACommaSeparatesNumbers) {
  const GcodeJob job = ReadJob(
      "FixOffset G55 (1.5) (2.5) (3.5)\nRefLocation (1),2,(3)\nDcode (4) (0.25)\nNumberOfAxes (4)\n"
      "ScaleFactor (100)\nUseG90G91 (1)\nStockBox (0) 0 (-5) 40 (30) (0)\nFixtureBox -2,-1.75,-11.25,2,1.75,-9.75\n");
  EXPECT_EQ(job.FileError(), "");
  EXPECT_FLOAT_EQ(job.fixtureOffsets[1].x, 1.5f);
  EXPECT_FLOAT_EQ(job.fixtureOffsets[1].z, 3.5f);
  EXPECT_FLOAT_EQ(job.refLocation[0], 1.0f);
  EXPECT_FLOAT_EQ(job.refLocation[2], 3.0f);
  ASSERT_EQ(job.dCount, 1);
  EXPECT_EQ(job.dCodes[0].number, 4);
  EXPECT_FLOAT_EQ(job.dCodes[0].value, 0.25f);
  EXPECT_EQ(job.numberOfAxes, 4);
  EXPECT_FLOAT_EQ(job.scaleFactor, 100.0f);
  EXPECT_EQ(job.useG90G91, 1);
  EXPECT_EQ(job.stockLineCount, 2);
}

// A cylinder no solid can be built from is refused with its line, as the
// APT reader refuses its statement, never dropped.
TEST_F(GcodeJobTest, CylinderRecordsNoSolidComesFromAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"StockCylinder 0 0 0 0 0 1 0", "StockCylinder: no cylinder: its radius is not above 0.0001"},
      {"StockCylinder 0 0 0 0 0 1 -0", "StockCylinder: no cylinder: its radius is not above 0.0001"},
      {"FixtureCylinder 0 0 0 0 0 1 1e-320", "FixtureCylinder: no cylinder: its radius is not above 0.0001"},
      {"FixtureCylinder 1 1 1 1 1 1 2", "FixtureCylinder: no cylinder: its end points are alike"},
      {"StockCylinder 999999.5 0 0 999999.5 0 5 1", "StockCylinder: no cylinder: it reaches beyond 1e+06"},
      {"StockCylinder 0 0 0 3e38 0 1 2", "StockCylinder: value 4 \"3e38\" is out of range"},
  };
  for (const auto& [record, reason] : cases) {
    GcodeJob job;
    EXPECT_EQ(job.Read(WriteFile("t.job", "Gcodefile part.nc\n" + record + "\n")), -2) << record;
    EXPECT_EQ(job.FileError(), "line 2: " + reason);
  }
}

TEST_F(GcodeJobTest, RecordsBeyondTheTablesRefuseTheJob) {
  const struct {
    std::string record;
    int most;          // records the job holds
    std::string full;  // how the refusal of one more names them
  } kinds[] = {
      {"StockBox 0 0 0 10 10 2", kJobStockLines, "StockBox: more than 50 stock and fixture records"},
      {"FixtureCylinder 0 0 0 0 0 1 2", kJobStockLines, "FixtureCylinder: more than 50 stock and fixture records"},
      {"Tool Mill Apt7 1 2 0 0 0 0 0 2 0 T1", kJobTools, "Tool: more than 200 tools"},
      {"Dcode 1 2", kJobOffsets, "Dcode: more than 200 offsets"},
  };
  for (const auto& kind : kinds) {
    std::string text = "Gcodefile part.nc\n";
    for (int i = 0; i < kind.most; ++i) text += kind.record + "\n";
    GcodeJob full;
    EXPECT_EQ(full.Read(WriteFile("full.job", text)), 1) << kind.record;
    GcodeJob over;
    EXPECT_EQ(over.Read(WriteFile("over.job", text + kind.record + "\n")), -2);
    EXPECT_EQ(over.FileError(), "line " + std::to_string(kind.most + 2) + ": " + kind.full);
  }
}

// A stock, fixture or tool record cut short, or a box of no volume, is no
// solid or tool the job describes: the job is refused with the line and the
// reason, never read with zeros for the numbers it lacks.
TEST_F(GcodeJobTest, RecordsCutShortOrOfNoVolumeAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"StockBox -2.000000 -1.7", "StockBox: fewer than 6 values"},  // the file's end
      {"StockBox -2 -1.75 -11.25 2 1.75\n", "StockBox: fewer than 6 values"},
      {"FixtureBox -3 -2.5 -12 3 2.5\n", "FixtureBox: fewer than 6 values"},
      {"StockCylinder 0 0 0 0 0 1\n", "StockCylinder: fewer than 7 values"},
      {"Tool Mill Apt7 1 6 0\n", "Tool: fewer than 8 values"},
      {"Tool Mill Apt7\t1\t6.000000 0.500000 0.0", "Tool: fewer than 8 values"},  // the file's end
      {"StockBox 0 0 0 10 10 0\n", "StockBox: no box: it has no extent in z"},
      {"FixtureBox 1 0 0 1 5 5\n", "FixtureBox: no box: it has no extent in x"},
  };
  for (const auto& [record, reason] : cases) {
    GcodeJob job;
    EXPECT_EQ(job.Read(WriteFile("t.job", "Gcodefile part.nc\n" + record)), -2) << record;
    EXPECT_EQ(job.FileError(), "line 2: " + reason);
  }
  // Corners given either way round span the same box.
  EXPECT_EQ(ReadJob("StockBox 2 2 2 0 0 0\n").stockLineCount, 1);
}

// A zero byte would hide a line's record from the reader: it is named with
// its line. A byte-order mark before the first record is no part of it.
TEST_F(GcodeJobTest, AZeroByteIsNamedAndAByteOrderMarkIsPassedOver) {
  for (const std::string record : {"StockBox -2 -1.75 -11.25 2 1.75 -9.75", "Tool Mill Apt7 1 0.5 0 0 0 0 0 2 0 T1"}) {
    GcodeJob job;
    EXPECT_EQ(job.Read(WriteFile("t.job", "Gcodefile part.nc\n" + std::string(1, '\0') + record + "\n")), -2);
    EXPECT_EQ(job.FileError(), "line 2 holds a zero byte");
  }
  const GcodeJob job = ReadJob("\xEF\xBB\xBFStockBox -2 -1.75 -11.25 2 1.75 -9.75\nGcodefile part.nc\n");
  ASSERT_EQ(job.stockLineCount, 1);
  EXPECT_EQ(job.stockLines[0].rfind("StockBox ", 0), 0u);
}

// An empty file, or one of other text or bytes, holds no job.
TEST_F(GcodeJobTest, AFileWithoutJobRecordsIsRefused) {
  for (const std::string& text : {std::string(), std::string("G0 X1 Y2\nM30\n"), std::string("\x7f\x01\xfe\n\xa5", 5)}) {
    GcodeJob job;
    EXPECT_EQ(job.Read(WriteFile("other.job", text)), -2);
    EXPECT_EQ(job.FileError(), "no job record in it");
  }
}

TEST_F(GcodeJobTest, ProgramScanFindsToolsAndOffsets) {
  GcodeJob job;
  ASSERT_EQ(job.ScanProgramTools(WriteFile("p.nc",
                                            "N10 T0303 M6\nT3\nG01 X1 D12 H12\nD12\n(T5 comment)\n[T5]\n"
                                            "G0 T6 (T5)\nG0 (T7) T8\n(T4 10MM) T9 M6\n(T4) (NOTE)\n(T4\n"
                                            "N20 (FACE) T10 M6\nG43 (LEN) H7\nG0 (T13\nT1212\nT0011\r\n")),
            1);
  EXPECT_EQ(job.useM06, 1);
  // The words after a comment closed on the line run, as the emulator runs
  // them; a comment left open runs to the end of the line.
  const int expected[] = {3, 6, 8, 9, 10, 12, 11};
  ASSERT_EQ(job.toolCount, 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(job.tools[i].number, expected[i]);
    EXPECT_EQ(job.tools[i].secondNumber, expected[i]);
    EXPECT_EQ(job.tools[i].type, kToolApt7);
    EXPECT_EQ(job.tools[i].sides, 16);
    EXPECT_TRUE(job.tools[i].madeUp) << "no job gives the program its tools";
  }
  EXPECT_EQ(job.dCount, 1);
  EXPECT_EQ(job.hCount, 2);
  EXPECT_EQ(job.GetToolType(99), kToolApt7);
  EXPECT_EQ(job.programUnit, kJobUnitUnknown);
  // A job file read into the same job gives its tools: none is made up.
  ASSERT_EQ(job.Read(WriteFile("p.job", "Tool Mill Apt7\t3\t0.5 0 0 0 0 0 2 4\n")), 1);
  EXPECT_FALSE(job.tools[0].madeUp);
  // The first unit the program states is the unit of its tools.
  ASSERT_EQ(job.ScanProgramTools(WriteFile("units.nc", "(G21)\nN1 G90 G20 T1 M6\nG21\n")), 1);
  EXPECT_EQ(job.programUnit, kJobUnitInch);
  EXPECT_EQ(job.ScanProgramTools(PathOf("absent.nc")), -1);
  EXPECT_EQ(job.gcodeFile, PathOf("absent.nc"));
}

TEST_F(GcodeJobTest, DamagedJobFilesAreReadCleanly) {
  GcodeJob source;
  source.toolCount = 1;
  source.tools[0].type = kToolApt7;
  source.AddStockLine("StockBox 0 0 0 1 1 1\n");
  const std::string path = PathOf("valid.job");
  ASSERT_EQ(source.Write(path), 1);
  const std::string text = ReadFile(path);
  for (std::size_t cut = 0; cut <= text.size(); cut += 3) {
    std::string damaged = text.substr(0, cut);
    if (!damaged.empty()) damaged[cut % damaged.size()] ^= static_cast<char>(0xa5);
    GcodeJob job;
    const int result = job.Read(WriteFile("damaged.job", damaged));
    EXPECT_TRUE(result == 1 || (result == -2 && !job.FileError().empty())) << result;
  }
}

}  // namespace
