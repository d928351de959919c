#include "verify/run/toolpath_loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apt/reader_state.h"
#include "apt/tests/support/inc_writer.h"
#include "apt/tests/support/reader_fixture.h"
#include "engine/engine_state.h"
#include "support/engine_fixture.h"
#include "verify/run/run_control.h"
#include "verify/run/simulation_input.h"

namespace {

using Texts = std::vector<std::string>;

class ToolpathLoadingTest : public ReaderTest {
 protected:
  void TearDown() override {
    if (ncEngine.inputFile != nullptr) std::fclose(ncEngine.inputFile);
    ncEngine.inputFile = nullptr;
    ReaderTest::TearDown();
  }

  static std::string SaveText(const std::string& name, const std::string& text) {
    return IncFileWriter::SaveBytes(name, std::vector<unsigned char>(text.begin(), text.end()));
  }

  // The status-bar texts, with a "beep" entry where the beep came.
  std::vector<std::string> StatusAndBeeps() const {
    std::vector<std::string> seen;
    for (const std::string& call : host.calls)
      if (call == "beep" || call.rfind("status:", 0) == 0) seen.push_back(call);
    return seen;
  }

  bool LogHas(const std::string& line) const {
    const auto log = LogLines();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

TEST_F(ToolpathLoadingTest, SplitsTheFileNameAndDerivesTheWipAndPlaybackNames) {
  struct Case {
    const char* path;
    const char* directory;
    const char* base;
    const char* extension;
  } cases[] = {
      {"/a.b/c", "/a.b/", "c", ""},
      {"/work/parts/bracket.apt", "/work/parts/", "bracket", "apt"},
      {"pocket.v2.cl", "", "pocket.v2", "cl"},
      {"dir/", "dir/", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SplitToolpathFileName(c.path);
    EXPECT_EQ(ncEngine.programDirectory, c.directory);
    EXPECT_EQ(ncEngine.programBaseName, c.base);
    EXPECT_EQ(ncEngine.programExtension, c.extension);
    EXPECT_EQ(ncEngine.programWipName, std::string(c.base) + ".wip");
    EXPECT_EQ(ncEngine.programPlaybackName, std::string(c.base) + ".pla");
  }
}

TEST_F(ToolpathLoadingTest, OneBadLineAmongAHundredIsSummarisedAfterTheBeep) {
  std::string text;
  for (int line = 1; line <= 100; ++line)
    text += line == 40 ? "GOTO/1,x,3\n" : "GOTO/" + std::to_string(line) + ",0,0\n";
  const std::string path = SaveText("one-bad-line.apt", text);

  EXPECT_FALSE(ReadClTextFile(path, true));
  const std::string summary = "status:The file '" + path + "' has error in 1 of 100 lines. See " +
                              logPath + " for details";
  const auto seen = StatusAndBeeps();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[seen.size() - 2], "beep");
  EXPECT_EQ(seen.back(), summary);
  EXPECT_EQ(AllMotions().size(), 99u);
  EXPECT_EQ(ncEngine.programLineCount, 100);
  EXPECT_EQ(ncEngine.programBaseName, "one-bad-line");
}

TEST_F(ToolpathLoadingTest, ALongReadShowsItsShareAndEscapeEndsIt) {
  std::string text;
  for (int line = 1; line <= 20000; ++line) text += "GOTO/" + std::to_string(line) + ",0,0\n";
  const std::string path = SaveText("long-program.apt", text);
  ASSERT_TRUE(ReadClTextFile(path, true));
  const auto shown = host.Texts("progress");
  ASSERT_FALSE(shown.empty());
  // Lines 4096, 8192, ... lie about a fifth, two fifths ... into the file.
  EXPECT_NEAR(std::stoi(shown.front()), 20, 2);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return std::stoi(a) < std::stoi(b); }));
  EXPECT_EQ(ncEngine.continueFlag, 0);

  // Escape while the share is shown ends the read where it stands.
  host.onReadProgress = [](int) { InterruptProcessing(); };
  EXPECT_FALSE(ReadClTextFile(path, true));
  EXPECT_TRUE(LogHas("Reading of '" + path + "' ended by the user at line 4096."));
  EXPECT_EQ(ncEngine.programLineCount, 4096);
}

TEST_F(ToolpathLoadingTest, FilesWithoutStatementsAreNotToolpaths) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"every line rejected", "FOO/1\nGOTO/1,2\n"},
      {"blank lines", "   \n\n\t\n"},
      {"comments", "$$ setup sheet\n\n! operator note\n"},
      {"a statement continued into nothing", "$$ note\n$\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.calls.clear();
    const std::string path = SaveText("no-goto.apt", c.text);
    EXPECT_FALSE(ReadClTextFile(path, true));
    EXPECT_EQ(host.Texts("status").back(),
              "The file '" + path + "' is not Kolbrane Test data. It has no GOTO statements");
    EXPECT_TRUE(LogHas("The file '" + path + "' is not Kolbrane Test data. It has no GOTO statements"));
  }
}

TEST_F(ToolpathLoadingTest, FiniAloneIsAProgram) {
  const std::string path = SaveText("fini.apt", "$$ setup sheet\nFINI\n");
  EXPECT_TRUE(ReadClTextFile(path, true));
  EXPECT_TRUE(Tools().empty());
  EXPECT_EQ(host.Count("beep"), 0);
}

// A byte-order mark an editor put before the first line is no part of it.
TEST_F(ToolpathLoadingTest, CrlfLatin1AndAByteOrderMarkReadAsPlainText) {
  const std::string unix = SaveText("unix.apt", "PARTNO caf\xE9 \xC3\xA9\nGOTO/1,2,3\n\tGOTO/4,5,6\nGOTO/7,8,9");
  const std::string dos = SaveText("dos.apt", "PARTNO caf\xE9 \xC3\xA9\r\nGOTO/1,2,3\r\n\tGOTO/4,5,6\r\nGOTO/7,8,9\r\n");
  const std::string marked = SaveText("bom.apt", "\xEF\xBB\xBFPARTNO caf\xE9\nGOTO/1,2,3\n\tGOTO/4,5,6\nGOTO/7,8,9\n");
  for (const std::string& path : {unix, dos, marked}) {
    SCOPED_TRACE(path);
    FreeToolpath();
    ResetReaderState();
    EXPECT_TRUE(ReadClTextFile(path, true));
    const auto motions = AllMotions();
    ASSERT_EQ(motions.size(), 3u);
    EXPECT_FLOAT_EQ(motions[2]->tip[2], 9.0f);
    EXPECT_EQ(ncEngine.programLineCount, 4);
  }
  EXPECT_EQ(host.Count("beep"), 0);
}

TEST_F(ToolpathLoadingTest, AControlByteStopsTheReadAsBinaryData) {
  const std::string path = SaveText("binary.apt", "GOTO/1,2,3\nGOTO/4,\x01,6\nGOTO/7,8,9\n");
  EXPECT_FALSE(ReadClTextFile(path, true));
  EXPECT_EQ(host.Texts("status").back(),
            "The file '" + path + "' is not Kolbrane Test data. It contains binary (non-text) data");
  EXPECT_EQ(AllMotions().size(), 1u);  // what was read before stays
  EXPECT_EQ(ncEngine.programLineCount, 2);
  EXPECT_EQ(host.Count("wait:on"), host.Count("wait:off"));
}

// A file of NUL bytes without a line end is refused at its first block,
// not after gigabytes of reading.
TEST_F(ToolpathLoadingTest, ABinaryFileIsRefusedAtItsFirstBlock) {
  const std::string path = SaveText("zeros.apt", "");
  std::filesystem::resize_file(path, 2ull << 30);
  const std::string message = "The file '" + path + "' is not Kolbrane Test data. It contains binary (non-text) data";
  EXPECT_FALSE(ReadClTextFile(path, true));
  EXPECT_EQ(host.Texts("status").back(), message);
  EXPECT_EQ(ncEngine.programLineCount, 0);
  host.calls.clear();
  EXPECT_FALSE(OpenClTextInput(path, false));  // the run-time reader
  EXPECT_EQ(host.Texts("status"), std::vector<std::string>{message});
  EXPECT_EQ(ncEngine.inputFile, nullptr);
  std::remove(path.c_str());
}

TEST_F(ToolpathLoadingTest, AnOverLongLineFailsWholeWithItsOwnLogEntry) {
  // Past the limit the line holds what would read as a second statement.
  const std::string longLine = "GOTO/1,2,3" + std::string(kToolpathMaxLine, ' ') + "GOTO/7,7,7";
  const std::string path = SaveText("long-line.apt", "GOTO/0,0,1\n" + longLine + "\nGOTO/0,0,2\n");
  EXPECT_FALSE(ReadClTextFile(path, true));
  EXPECT_TRUE(LogHas("Error Line #2: longer than 10000 characters"));
  EXPECT_EQ(host.Texts("status").back(),
            "The file '" + path + "' has error in 1 of 3 lines. See " + logPath + " for details");
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 2u);
  EXPECT_FLOAT_EQ(motions[1]->tip[2], 2.0f);

  // A line of exactly the limit (its "\r" aside) is read.
  const std::string limitLine = "GOTO/5,5,5" + std::string(kToolpathMaxLine - 10, ' ');
  EXPECT_TRUE(ReadClTextFile(SaveText("limit-line.apt", limitLine + "\r\n"), true));
}

TEST_F(ToolpathLoadingTest, AMissingFileIsReported) {
  const std::string path = (IncFileWriter::ScratchDirectory() / "missing.apt").string();
  EXPECT_FALSE(ReadClTextFile(path, true));
  EXPECT_EQ(host.Texts("status").back(), "Unable to open '" + path + "': No such file or directory");
  EXPECT_EQ(host.Count("wait:on"), host.Count("wait:off"));
}

TEST_F(ToolpathLoadingTest, ADirectoryIsRefusedByName) {
  const std::string path = IncFileWriter::ScratchDirectory().string();
  EXPECT_FALSE(ReadClTextFile(path, true));
  EXPECT_EQ(host.Texts("status").back(), "Unable to open '" + path + "': Is a directory");
}

TEST_F(ToolpathLoadingTest, SetupModeLoadReplacesToolpathAndStock) {
  AddBox(0, 0, 0, 1, 1, 1);
  ASSERT_TRUE(ReadClTextFile(SaveText("old.apt", "GOTO/9,9,9\n"), true));
  const std::string path = SaveText("new.apt", "BOX/0,0,0,4,4,2\nCUTTER/0.5\nGOTO/1,2,3\nGOTO/4,5,6\n");

  ncEngine.engineMode = kNcModeSetup;
  EXPECT_TRUE(LoadToolpath(path, kToolpathAptText));
  ASSERT_NE(ncEngine.solids, nullptr);
  EXPECT_EQ(ncEngine.solids->next, nullptr);  // the old box is gone
  EXPECT_NE(ncEngine.solids->solid, nullptr);  // and the program's was built
  ASSERT_EQ(AllMotions().size(), 2u);
  EXPECT_EQ(ncEngine.currentTool, ncEngine.toolpath);
  EXPECT_EQ(ncEngine.currentMotion, ncEngine.toolpath->firstMotion);
  EXPECT_EQ(ncEngine.clRangeLow, -1);
  EXPECT_EQ(ncEngine.clRangeHigh, -1);
  const auto status = host.Texts("status");
  ASSERT_GE(status.size(), 2u);
  EXPECT_EQ(status.front(), "Reading '" + path + "'...");
  EXPECT_EQ(status.back(), "");
  EXPECT_TRUE(LogHas("Reading '" + path + "'..."));
  EXPECT_EQ(host.Count("wait:off"), host.Count("wait:on") + 1);
}

TEST_F(ToolpathLoadingTest, SimulationModeLoadKeepsTheStockAsCut) {
  pslist* box = AddBox(0, 0, 0, 1, 1, 1);
  ncEngine.engineMode = kNcModeSimulation;
  EXPECT_TRUE(LoadToolpath(SaveText("next.apt", "BOX/0,0,0,4,4,2\nGOTO/1,2,3\n"), kToolpathAptText));
  EXPECT_EQ(ncEngine.solids, box);
  EXPECT_EQ(box->next, nullptr);
  EXPECT_EQ(AllMotions().size(), 1u);
}

TEST_F(ToolpathLoadingTest, LoadStartsEachProgramAfresh) {
  ncEngine.machiningTime = 99.0;
  aptReader.holderName = "OLD-HOLDER";
  aptReader.cycle.on = 1;
  EXPECT_FALSE(LoadToolpath(SaveText("bad.apt", "GOTO/1,2,3\nFOO\n"), kToolpathAptText));
  EXPECT_NE(host.Texts("status").back(), "");  // the summary stays on show
  EXPECT_TRUE(aptReader.holderName.empty());
  EXPECT_EQ(aptReader.cycle.on, 0);
  EXPECT_LT(ncEngine.machiningTime, 99.0);
  EXPECT_EQ(ncEngine.subSteps, -1);
}

TEST_F(ToolpathLoadingTest, AWipRequestAfterTheLastMotionIsKeptForTheEndOfTheRun) {
  EXPECT_TRUE(ReadClTextFile(SaveText("wip.apt", "GOTO/1,2,3\nPPRINT WIP final part.wip\n"), true));
  EXPECT_EQ(ncEngine.writeWipAtEnd, 1);
  EXPECT_EQ(ncEngine.wipAtEndName, "final part.wip");
}

// An INC program of a tool change and three moves.
IncFileWriter IncProgram() {
  using namespace inc;
  IncFileWriter writer;
  writer.Header().Add({ToolChange(3, 1200, 1, 0), Cutter(0.05f, 0.25f), Move(0, {1, 2, 3}),
                       FeedRate(204, 20), Move(1, {1, 2, 0}), Move(1, {4, 2, 0})});
  return writer;
}

TEST_F(ToolpathLoadingTest, IncProgramsAreReadThroughTheTranslator) {
  const std::string path = IncProgram().Save("program.inc");
  testing::internal::CaptureStdout();
  ncEngine.engineMode = kNcModeSetup;
  EXPECT_TRUE(LoadToolpath(path, kToolpathIncFile));
  testing::internal::GetCapturedStdout();
  const auto motions = AllMotions();
  ASSERT_EQ(motions.size(), 3u);
  EXPECT_FLOAT_EQ(motions[2]->tip[0], 4.0f);
  EXPECT_EQ(ncEngine.programExtension, "inc");
  EXPECT_GT(ncEngine.programLineCount, 3);
}

TEST_F(ToolpathLoadingTest, IncFilesWithABadHeaderAreRefused) {
  struct Case {
    std::uint16_t version;
    std::uint16_t magic;
    const char* message;
  } cases[] = {
      {302, 0x1234, "Bad format in inc file."},
      {300, kIncMagic, "OLD version of INC file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    IncFileWriter writer;
    writer.Header(c.version, c.magic).Add(inc::Move(0, {1, 2, 3}));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ReadToolpathStream(writer.Save("bad-header.inc"), true));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(host.Texts("status").back(), c.message);
    EXPECT_TRUE(Tools().empty());
  }
}

TEST_F(ToolpathLoadingTest, IncErrorSummaryIsAFullReport) {
  // A round insert of no size: the interpreter rejects its PPRINT line.
  IncFileWriter writer;
  writer.Header().Add({inc::Insert(0.5f, 0.0f, 0, 0), inc::Move(0, {1, 2, 3})});
  const std::string path = writer.Save("bad-cutter.inc");
  testing::internal::CaptureStdout();
  const bool read = ReadToolpathStream(path, true);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(read);
  const std::string summary =
      "The file '" + path + "' has error in 1 of 3 lines. See " + logPath + " for details";
  EXPECT_EQ(host.Texts("status").back(), summary);
  EXPECT_TRUE(LogHas(summary));
}

TEST_F(ToolpathLoadingTest, RunTimeReadingStopsAtTheFirstMotionAndStartsOverEachTime) {
  ncEngine.inputName = IncProgram().Save("run-time.inc");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ReadToolpathOn("shown.inc", false));
  EXPECT_EQ(AllMotions().size(), 1u);
  const int linesToFirstMotion = aptReader.inputLine;
  ASSERT_NE(ncEngine.inputFile, nullptr);

  FreeToolpath();
  ResetReaderState();
  aptReader.inputLine = 0;
  EXPECT_TRUE(ReadToolpathOn("shown.inc", false));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(aptReader.inputLine, linesToFirstMotion);
  EXPECT_EQ(AllMotions().size(), 1u);

  ncEngine.inputName = (IncFileWriter::ScratchDirectory() / "gone.inc").string();
  EXPECT_FALSE(ReadToolpathOn("shown.inc", false));
  EXPECT_EQ(ncEngine.inputFile, nullptr);
  EXPECT_EQ(host.Texts("status").back(), "Unable to open 'shown.inc': No such file or directory");
}

}  // namespace
