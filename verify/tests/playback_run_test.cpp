#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/playback_host.h"
#include "support/run_fixture.h"
#include "verify/playback/playback_file.h"
#include "verify/run/run_control.h"

namespace {

// A program of two tools, the first with a rapid cut into the stock.
const std::vector<std::string> kProgram = {
    "BOX/20,15,5,40,30,10", "CUTTER/8,0,0,0,0,0,30", "1 GOTO/20,15,40", "2 GOTO/20,15,8",
    "3 GOTO/30,15,8",       "RAPID",                 "4 GOTO/30,25,8",  "CUTTER/4,0,0,0,0,0,30",
    "5 GOTO/10,10,40",      "6 GOTO/10,10,6",        "7 GOTO/0,10,6"};

class PlaybackRun : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    SetNcHost(&playbackHost);
    path = PlaybackTestPath();
    SetPlaybackReadPath(path);
  }

  void TearDown() override {
    FreePlaybackState();
    DeletePlaybackWindows();
    std::remove(path.c_str());
    RunTest::TearDown();
  }

  std::size_t LogCount(const std::string& text) const {
    const auto lines = LogLines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
  }

  PlaybackHost playbackHost;
  std::string path;
};

TEST_F(PlaybackRun, RecordedRunReplaysToItsFinalImageAndBackToItsFirst) {
  Load(kProgram);
  UseStandardTool();
  NcSimMode();
  StartRecording(path);
  const std::vector<std::uint8_t> initial = RecordedGridImage(top);
  Run();
  ASSERT_EQ(ncEngine.recording, 0);  // the end of the program finished the file
  const std::vector<std::uint8_t> final = RecordedGridImage(top);
  ASSERT_NE(final, initial);
  const std::string rapidCut = "Error: Rapid material cut from CLID 3 to 4";
  ASSERT_EQ(LogCount(rapidCut), 1u);

  const PlaybackBytes bytes = ReadFileBytes(path);
  EXPECT_EQ(LittleEndianAt(bytes, 132, 4), 2u);  // one record for each tool
  ASSERT_EQ(ReadPlaybackFile(nullptr), 1);
  EXPECT_EQ(PlaybackImage(), initial);
  ReplayTo(kNcGotoEnd);
  EXPECT_EQ(PlaybackImage(), final);
  EXPECT_EQ(LogCount(rapidCut), 2u);
  EXPECT_EQ(LogCount("End of playback file"), 1u);
  ReplayTo(kNcGotoBeginning);
  EXPECT_EQ(PlaybackImage(), initial);
  EXPECT_EQ(LogCount("Beginning of playback file."), 1u);
}

}  // namespace
