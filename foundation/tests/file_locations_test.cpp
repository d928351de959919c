/*
 * Checks the global directory settings and the files.def text file that stores them. The settings
 * are shared by the whole process, so the fixture resets them before each test and points
 * DefaultsDirectory at a temporary directory, which decides where files.def is read and written.
 * The tests either write the file by hand and read it into the globals, or set the globals, save,
 * reset and read back. Reading and writing report 1 on success and -1 when the file is missing or
 * cannot be created.
 */
#include "foundation/file_locations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support/temp_directory.h"

namespace {

// Building a std::string from a null pointer is undefined, so a null text becomes a visible marker
// instead.
std::string Text(const String& s) { return s.CharAt(0) ? s.CharAt(0) : "<null>"; }

// Fresh defaults, with the defaults directory in a temporary directory.
class FileLocationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFileLocations();
    // InitFileLocations sets DefaultsDirectory as well, so this redirection has to come after it.
    DefaultsDirectory = dir_.Path().c_str();
    FilesDefChanged = 0;
  }
  std::string FilesDef() const { return dir_.File("files.def"); }

  TempDirectory dir_;
};

}  // namespace

TEST_F(FileLocationsTest, DefaultsLieUnderTheStartDirectory) {
  // SetUp has redirected DefaultsDirectory; a second call brings back the start value checked
  // below.
  InitFileLocations();
  std::string start = std::filesystem::current_path().string();
  EXPECT_EQ(Text(CurrentDirectory), start);
  EXPECT_EQ(Text(CurrentDrive), "");
  EXPECT_EQ(Text(DefaultsDirectory), start + "/defaults");
  EXPECT_EQ(Text(ToolsDirectory), start + "/tools");
  EXPECT_EQ(Text(MachinesDirectory), start + "/machines");
  EXPECT_EQ(Text(ProgramsDirectory), start + "/programs");
  EXPECT_EQ(Text(StocksDirectory), start + "/stocks");
  EXPECT_EQ(Text(FixturesDirectory), start + "/fixtures");
}

TEST_F(FileLocationsTest, LostWorkingDirectoryLeavesTheCurrentDirectoryEmpty) {
  const std::filesystem::path start = std::filesystem::current_path();
  const std::string gone = dir_.File("gone");
  std::filesystem::create_directory(gone);
  std::filesystem::current_path(gone);
  // POSIX lets a process remove the directory it stands in, after which asking for the working
  // directory fails.
  std::filesystem::remove(gone);
  testing::internal::CaptureStderr();
  InitFileLocations();
  const std::string message = testing::internal::GetCapturedStderr();
  // Later tests also ask for the working directory, so the process must be back in an existing
  // one.
  std::filesystem::current_path(start);
  EXPECT_EQ(message.rfind("_getcwd error", 0), 0u) << message;
  EXPECT_EQ(Text(CurrentDirectory), "");
  // With an empty start directory only the suffix is left of each path.
  EXPECT_EQ(Text(DefaultsDirectory), "/defaults");
  EXPECT_EQ(Text(FixturesDirectory), "/fixtures");
}

TEST_F(FileLocationsTest, ReadTakesOnlyTheKeysItKnows) {
  std::string tools = Text(ToolsDirectory);
  std::string machines = Text(MachinesDirectory);
  // tools is the value expected after reading, or null where the line must be ignored and the
  // earlier value stay. A key counts only in its exact case and with blanks around the equals
  // sign. The last case also has a DefaultsDirectory line, which must not replace the directory
  // being read from.
  struct Case {
    const char* content;
    const char* tools;
  } cases[] = {
      {"ToolsDirectory = e:\\cutters\n", "e:\\cutters"},
      {"ToolsDirectory=e:\\cutters\n", nullptr},
      {"toolsdirectory = /x\n", nullptr},
      {"// ToolsDirectory = /x\r\n  \r\nToolsDirectory = /t // mine\r\nDefaultsDirectory = /d\r\n", "/t"},
  };
  for (const Case& c : cases) {
    // The globals keep what the previous case read, so the start value is put back.
    ToolsDirectory = tools.c_str();
    WriteWholeFile(FilesDef(), c.content);
    // The result is 1 even when no line held a known key.
    EXPECT_EQ(ReadFilesDef(), 1) << c.content;
    EXPECT_EQ(Text(ToolsDirectory), c.tools ? c.tools : tools) << c.content;
    EXPECT_EQ(Text(MachinesDirectory), machines) << c.content;
    EXPECT_EQ(Text(DefaultsDirectory), dir_.Path()) << c.content;
  }
}

TEST_F(FileLocationsTest, LinesTooLongToReadWholeAreNotTaken) {
  std::string tools = Text(ToolsDirectory);
  // The second piece of the long line would read as a key of its own.
  std::string longLine = "ToolsDirectory = /" + std::string(230, 'a') + " ToolsDirectory = /cut";
  // 249 characters still fit.
  WriteWholeFile(FilesDef(), longLine.substr(0, 249) + "\r\nMachinesDirectory = /m\n");
  // The key, equals sign and slash take 18 characters and the run of a's 230, so the cut at 249
  // leaves one trailing blank, which the value read must not contain.
  EXPECT_EQ(ReadFilesDef(), 1);
  EXPECT_EQ(Text(ToolsDirectory), "/" + std::string(230, 'a'));
  EXPECT_EQ(Text(MachinesDirectory), "/m");

  ToolsDirectory = tools.c_str();
  // The long line is followed once by an empty line and once directly by the next key. Both times
  // reading has to resume at the right line, so MachinesDirectory is still taken.
  for (const std::string& content : {longLine + "\n", longLine}) {
    WriteWholeFile(FilesDef(), content + "\nMachinesDirectory = /n\n");
    EXPECT_EQ(ReadFilesDef(), 1);
    EXPECT_EQ(Text(ToolsDirectory), tools);
    EXPECT_EQ(Text(MachinesDirectory), "/n");
  }
}

TEST_F(FileLocationsTest, MissingFileChangesNothing) {
  std::string tools = Text(ToolsDirectory);
  EXPECT_EQ(ReadFilesDef(), -1);
  EXPECT_EQ(Text(ToolsDirectory), tools);
}

TEST_F(FileLocationsTest, SavedFileReadsBack) {
  MachinesDirectory = "/srv/m";
  ToolsDirectory = "/srv/t";
  ProgramsDirectory = "/srv/p";
  StocksDirectory = "/srv/s";
  FixturesDirectory = "/srv/f";
  EXPECT_EQ(SaveFilesDef(), 1);
  // SetUp cleared this flag, so the 1 comes from the save.
  EXPECT_EQ(FilesDefChanged, 1);
  EXPECT_EQ(ReadWholeFile(FilesDef()),
            "\t // Gantrove File Defaults\n\nMachinesDirectory = /srv/m\nToolsDirectory = /srv/t\n"
            "ProgramsDirectory = /srv/p\nStocksDirectory = /srv/s\nFixturesDirectory = /srv/f\n"
            "DefaultsDirectory = " + dir_.Path() + "\n");

  // Wipes the values set above, so that the ones checked next can only come from the file.
  InitFileLocations();
  DefaultsDirectory = dir_.Path().c_str();
  EXPECT_EQ(ReadFilesDef(), 1);
  EXPECT_EQ(Text(MachinesDirectory), "/srv/m");
  EXPECT_EQ(Text(ToolsDirectory), "/srv/t");
  EXPECT_EQ(Text(ProgramsDirectory), "/srv/p");
  EXPECT_EQ(Text(StocksDirectory), "/srv/s");
  EXPECT_EQ(Text(FixturesDirectory), "/srv/f");
  EXPECT_EQ(std::filesystem::directory_iterator(dir_.Path())->path().filename(), "files.def");
}

TEST_F(FileLocationsTest, UnwritableDirectoryFails) {
  // Nothing creates this subdirectory, so the file cannot be opened for writing.
  DefaultsDirectory = dir_.File("missing").c_str();
  EXPECT_EQ(WriteFilesDef(), -1);
}
