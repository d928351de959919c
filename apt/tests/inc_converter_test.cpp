#include "apt/inc_converter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/inc_writer.h"
#include "test_support/file_size_limit.h"

namespace {

using namespace inc;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A CL file that an earlier translation of part.inc wrote.
const std::string kPreviousCl = "$$ INC to APT CL translation of \"part.inc\"\nthe previous CL\n";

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
            "$$ INC to APT CL translation of \"sample.inc\"\nUNITS/ INCHES\nSPINDL/ RPM, 1200 \nCOOLNT/\t FLOOD\nLOADTL / 3\nRAPID\n"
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
  std::ofstream(dir / "part.cl") << kPreviousCl;
  CaptureStdout();
  EXPECT_EQ(IncTestDriver((dir / "part.inc").string(), (dir / "part.cl").string()), 0);
  EXPECT_NE(GetCapturedStdout().find("INC record type 1 at byte 108: cut short by the end of the file\n"),
            std::string::npos);
  EXPECT_EQ(ReadText((dir / "part.cl").string()), kPreviousCl);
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
  const std::string inc = (dir / "part.inc").string(), cl = (dir / "part.cl").string();
  std::ofstream(cl) << kPreviousCl;
  {
    FileSizeLimit limit(4096);
    EXPECT_EQ(IncTestDriver(inc, cl), 0);
  }
  EXPECT_EQ(ReadText(cl), kPreviousCl);
  EXPECT_EQ(IncTestDriver(inc, cl), 1);
  EXPECT_NE(ReadText(cl).find("GOTO / 399.000000, 2.000000, 3.000000\n"), std::string::npos);
}

// The files of a directory with their bytes.
std::map<std::string, std::string> DirectoryBytes(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    files[entry.path().filename().string()] = ReadText(entry.path().string());
  return files;
}

// A CAM system keeps its own CL beside the INC file it wrote: the
// translation never replaces it, and writes the CL file it is named.
TEST(IncConverter, KeepsACamSystemsClAndWritesTheNameGiven) {
  const std::filesystem::path dir = IncFileWriter::ScratchDirectory() / "beside";
  std::filesystem::create_directories(dir);
  IncFileWriter().Header().Add({ToolChange(3, 1200, 1, 0), Move(0, {1, 2, 3})}).Save("beside/pocket.inc");
  // In the form of an NX CLSF, with its CRLF line ends.
  const std::string camCl =
      "TOOL PATH/POCKET,TOOL,MILL_10\r\nTLDATA/MILL,10.0000,0.0000,75.0000,0.0000,0.0000\r\n"
      "RAPID\r\nGOTO/0.0000,0.0000,10.0000\r\nEND-OF-PATH\r\n";
  std::ofstream(dir / "pocket.cl", std::ios::binary) << camCl;
  std::ofstream(dir / "other.cl", std::ios::binary) << camCl;
  const auto run = [&dir](const std::string& arguments) {
    const std::string command = "cd '" + dir.string() + "' && '" INC2CL_PROGRAM "' " + arguments + " > console.txt";
    const int status = std::system(command.c_str());
    std::string console = ReadText((dir / "console.txt").string());
    std::filesystem::remove(dir / "console.txt");
    return std::pair{WEXITSTATUS(status), console};
  };
  const auto before = DirectoryBytes(dir);
  for (const char* cl : {"pocket.cl", "other.cl"}) {
    SCOPED_TRACE(cl);
    const auto [status, console] = run(std::string("pocket.inc ") + (cl == std::string("pocket.cl") ? "" : cl));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(console, std::string(cl) + " is kept: it was not written by this converter (its first line is not the "
              "\"$$ INC to APT CL translation of\" header); name another CL file to write\n"
              "pocket.inc Unsuccessful\n");
    EXPECT_EQ(DirectoryBytes(dir), before);
  }

  std::filesystem::remove(dir / "other.cl");
  for (int again = 0; again < 2; ++again) {  // the second time over its own CL
    const auto [status, console] = run("pocket.inc other.cl");
    EXPECT_EQ(status, 0);
    EXPECT_NE(console.find("pocket.inc Successful\nOutput file: other.cl\n"), std::string::npos);
    EXPECT_EQ(ReadText((dir / "other.cl").string()),
              "$$ INC to APT CL translation of \"pocket.inc\"\nUNITS/ INCHES\nSPINDL/ RPM, 1200 \n"
              "COOLNT/\t FLOOD\nLOADTL / 3\nRAPID\nGOTO / 1.000000, 2.000000, 3.000000\n");
  }
  auto after = DirectoryBytes(dir);
  after.erase("other.cl");
  auto kept = before;
  kept.erase("other.cl");
  EXPECT_EQ(after, kept);

  EXPECT_EQ(run("pocket.inc a.cl b.cl").first, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.cl"));
}

// A CL file named that cannot be written says why, as the G-code converter
// says it: a folder of that name, a folder that is not there.
TEST(IncConverter, SaysWhyTheClFileNamedCannotBeWritten) {
  const std::filesystem::path dir = IncFileWriter::ScratchDirectory() / "unwritable";
  std::filesystem::create_directories(dir / "folder.cl");
  IncFileWriter().Header().Add(Move(0, {1, 2, 3})).Save("unwritable/part.inc");
  const struct {
    std::string cl;
    const char* why;
  } cases[] = {{(dir / "folder.cl").string(), "Is a directory"},
               {(dir / "missing" / "part.cl").string(), "No such file or directory"}};
  for (const auto& c : cases) {
    CaptureStdout();
    EXPECT_EQ(IncTestDriver((dir / "part.inc").string(), c.cl), 0);
    EXPECT_NE(GetCapturedStdout().find("cannot write " + c.cl + ": " + c.why + "\n"), std::string::npos) << c.cl;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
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
