#include "apt/inc_converter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/inc_writer.h"
#include "test_support/file_size_limit.h"

namespace {

using namespace inc;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(IncConverter, NamesOutputFiles) {
  struct ExtensionCase {
    const char* name;
    bool replace;
    const char* result;
  } extensions[] = {
      {"part.inc", true, "part.cl"},     {"part.inc", false, "part.inc"},
      {"part", false, "part.cl"},        {"part", true, "part.cl"},
      {"a.b/part", true, "a.b/part.cl"}, {"a.b/part.x.inc", true, "a.b/part.x.cl"},
  };
  for (const ExtensionCase& c : extensions)
    EXPECT_EQ(IncSetExtension(c.name, "cl", c.replace), c.result) << c.name;

  struct DirectoryCase {
    const char* path;
    const char* directory;
    bool replace;
    const char* result;
  } directories[] = {
      {"part.cl", "out", false, "out/part.cl"},   {"part.cl", "out/", true, "out/part.cl"},
      {"in/part.cl", "out", false, "in/part.cl"}, {"in/part.cl", "out", true, "out/part.cl"},
      {"part.cl", "", true, "part.cl"},
  };
  for (const DirectoryCase& c : directories)
    EXPECT_EQ(IncSetDirectory(c.path, c.directory, c.replace), c.result) << c.path;

  EXPECT_EQ(IncMakeFullPath("/abs/part.inc"), "/abs/part.inc");
  EXPECT_EQ(IncMakeFullPath("part.inc"), std::filesystem::current_path().string() + "/part.inc");
}

TEST(IncConverter, CountsConversions) {
  IncConverterInit("/opt/bin/inc2cl");
  EXPECT_EQ(IncGetCounter(), 0);
  EXPECT_EQ(IncNextCounter(), 1);
  EXPECT_EQ(IncNextCounter(), 2);
  EXPECT_EQ(IncGetCounter(), 2);
}

class IncConfigTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = IncFileWriter::ScratchDirectory() / "config";
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "vozidud.cfg")
        << "# settings\n"
           " CLDIR indented lines are skipped\n"
           "\n"
           "cldir\t/data/cl  second\r\n"
           "EMPTY\n"
           "LONGKEY x\n";
    setenv("VOZIDUD", dir_.c_str(), 1);
    IncConverterInit("inc2cl");
  }
  void TearDown() override {
    IncCloseConfig();
    unsetenv("VOZIDUD");
  }
  std::filesystem::path dir_;
};

TEST_F(IncConfigTest, FindsValuesByKeyIgnoringCase) {
  struct Case {
    const char* key;
    int index;
    int result;
    const char* value;
  } cases[] = {
      {"CLDIR", 1, 0, "/data/cl"}, {"ClDir", 2, 0, "second"}, {"CLDIR", 3, -1, ""},
      {"EMPTY", 1, -1, ""},        {"LONG", 1, -1, ""},       {"CLDIR", 0, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::string value;
    EXPECT_EQ(IncConfigValue(value, c.key, c.index), c.result);
    EXPECT_EQ(value, c.value);
  }
  EXPECT_TRUE(IncConfigIsOpen());
}

TEST_F(IncConfigTest, FindsTheFileInTheProgramDirectory) {
  unsetenv("VOZIDUD");
  IncConverterInit((dir_ / "inc2cl").string());
  EXPECT_EQ(IncOpenConfig(), 0);
  IncConverterInit("/nowhere/inc2cl");
  EXPECT_EQ(IncOpenConfig(), -1);
  std::string value;
  EXPECT_EQ(IncConfigValue(value, "CLDIR", 1), -1);
}

TEST_F(IncConfigTest, OpensOutputFilesInTheConfiguredDirectory) {
  std::ofstream(dir_ / "vozidud.cfg") << "OUTDIR " << dir_.string() << "\n";
  std::FILE* file = nullptr;
  std::string path;
  // Writing: the configured directory replaces the name's own (flag bit 1).
  ASSERT_EQ(IncOpenOutputFile(file, path, "elsewhere/part.inc", "OUTDIR", "cl", "w", 3), 0);
  std::fclose(file);
  EXPECT_EQ(path, (dir_ / "part.cl").string());
  // Reading: the name as given comes first.
  std::string given = (dir_ / "part").string();
  ASSERT_EQ(IncOpenOutputFile(file, path, given, "OUTDIR", "cl", "r", 0), 0);
  std::fclose(file);
  EXPECT_EQ(path, given + ".cl");
  EXPECT_EQ(IncOpenOutputFile(file, path, "/nowhere/part", "NOKEY", "cl", "r", 0), -1);
  EXPECT_EQ(file, nullptr);
}

TEST(IncConverter, ReportsTheResult) {
  CaptureStdout();
  IncReportResult(false, "part.inc", "part.cl");
  IncReportResult(true, "bad.inc", "bad.cl");
  EXPECT_EQ(GetCapturedStdout(), "part.inc Successful\nOutput file: part.cl\nbad.inc Unsuccessful\n");
}

TEST(IncConverter, ConvertsFromTheCommandLine) {
  std::filesystem::path dir = IncFileWriter::ScratchDirectory() / "run";
  std::filesystem::create_directories(dir);
  IncFileWriter().Header().Add({ToolChange(3, 1200, 1, 0), Move(0, {1, 2, 3})}).Save("run/sample.inc");
  std::string command = "cd '" + dir.string() + "' && '" INC2CL_PROGRAM "' > console.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadText((dir / "sample.cl").string()),
            "UNITS/ INCHES\nSPINDL/ RPM, 1200 \nCOOLNT/\t FLOOD\nLOADTL / 3\nRAPID\n"
            "GOTO / 1.000000, 2.000000, 3.000000\n");
  std::string console = ReadText((dir / "console.txt").string());
  EXPECT_NE(console.find("Start of *.INC file\n"), std::string::npos);
  EXPECT_NE(console.find("sample.inc Successful\nOutput file: sample.cl\n"), std::string::npos);

  command = "cd '" + dir.string() + "' && '" INC2CL_PROGRAM "' missing.inc > console.txt";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadText((dir / "console.txt").string()), "missing.inc Unsuccessful\n");
}

// A file cut inside its last record is no whole program: it is told, and
// the previous CL file stays.
TEST(IncConverter, ARecordCutShortLeavesThePreviousCl) {
  std::filesystem::path dir = IncFileWriter::ScratchDirectory() / "cut";
  std::filesystem::create_directories(dir);
  IncFileWriter writer;
  writer.Header().Add({Move(0, {1, 2, 3}), Move(1, {4, 5, 6})});
  writer.bytes.resize(writer.bytes.size() - 3);
  writer.Save("cut/part.inc");
  std::ofstream(dir / "part.cl") << "the previous CL\n";
  CaptureStdout();
  EXPECT_EQ(IncTestDriver((dir / "part.inc").string()), 0);
  EXPECT_NE(GetCapturedStdout().find("INC record type 1 at byte 108: cut short by the end of the file\n"),
            std::string::npos);
  EXPECT_EQ(ReadText((dir / "part.cl").string()), "the previous CL\n");
}

// A disk that fills part way through the CL file: the translation fails
// and the previous CL file stays as it was.
TEST(IncConverter, UnwrittenClKeepsThePreviousOne) {
  std::filesystem::path dir = IncFileWriter::ScratchDirectory() / "full";
  std::filesystem::create_directories(dir);
  IncFileWriter writer;
  writer.Header();
  for (int i = 0; i < 400; ++i) writer.Add(Move(0, {float(i), 2, 3}));
  writer.Save("full/part.inc");
  std::ofstream(dir / "part.cl") << "the previous CL\n";
  {
    FileSizeLimit limit(4096);
    EXPECT_EQ(IncTestDriver((dir / "part.inc").string()), 0);
  }
  EXPECT_EQ(ReadText((dir / "part.cl").string()), "the previous CL\n");
  EXPECT_EQ(IncTestDriver((dir / "part.inc").string()), 1);
  EXPECT_NE(ReadText((dir / "part.cl").string()).find("GOTO / 399.000000, 2.000000, 3.000000\n"), std::string::npos);
}

// An INC file named ".cl" is its own CL file's name: the tool refuses to
// translate it over itself, naming both, and the file stays byte for byte.
TEST(IncConverter, AnIncFileNamedAsItsClIsNeverWrittenOver) {
  std::filesystem::path dir = IncFileWriter::ScratchDirectory() / "same";
  std::filesystem::create_directories(dir);
  IncFileWriter writer;
  writer.Header().Add(Move(0, {1, 2, 3}));
  writer.Save("same/p.cl");
  const std::string before = ReadText((dir / "p.cl").string());
  const std::string command = "cd '" + dir.string() + "' && '" INC2CL_PROGRAM "' p.cl > console.txt";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
  EXPECT_EQ(ReadText((dir / "console.txt").string()),
            "the CL file p.cl would be written over the INC file p.cl\np.cl Unsuccessful\n");
  EXPECT_EQ(ReadText((dir / "p.cl").string()), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
}

}  // namespace
