#include "app/status_pane_texts.h"

#include <gtest/gtest.h>

#include "app/goto_targets.h"

namespace {

const std::string kProgress = "%3d%% complete";

TEST(StatusPaneTextsTest, ClIdPane) {
  EXPECT_EQ(ClIdPaneText(true, 42), "#42");
  EXPECT_EQ(ClIdPaneText(true, 0), "");
  EXPECT_EQ(ClIdPaneText(false, 42), "");
}

TEST(StatusPaneTextsTest, ProgressPane) {
  EXPECT_EQ(ProgressPaneText(kProgress, 30.0, 120.0, false), " 25% complete");
  EXPECT_EQ(ProgressPaneText(kProgress, 119.9, 120.0, false), " 99% complete");
  EXPECT_EQ(ProgressPaneText(kProgress, 5.0, 0.0, false), "  0% complete");
  EXPECT_EQ(ProgressPaneText(kProgress, 30.0, 120.0, true), "");
  EXPECT_EQ(ProgressPaneText(kProgress, 100), "100% complete");
  // The share is a 16-bit counter: 70000 % shows as 4464 %.
  EXPECT_EQ(ProgressPaneText(kProgress, 700.0, 1.0, false), "4464% complete");
}

TEST(StatusPaneTextsTest, TimePaneShowsTheElapsedMachiningTime) {
  EXPECT_EQ(TimePaneText(3725.9), "01:02:05");
  EXPECT_EQ(TimePaneText(0.0), "00:00:00");
  EXPECT_EQ(TimePaneText(59.99), "00:00:59");
  EXPECT_EQ(TimePaneText(-4.0), "00:00:00");
}

// The machine's reports follow whatever the run's end said, and nothing is
// added when the machine reported none.
TEST(StatusPaneTextsTest, MachineRunEndNamesTheMachinesReports) {
  const std::string verifierErrors =
      "End of simulation file: 1 error found (View Error Log; stop at errors: Setup, Next error, Simulate, Start)";
  const struct {
    std::string said;
    int collisions, travelLimits;
    std::string shown;
  } cases[] = {
      {"End of simulation file ", 0, 0, "End of simulation file "},
      {verifierErrors, 0, 0, verifierErrors},
      {"End of simulation file ", 8, 0, "End of simulation file: 8 machine collisions found (Machine > Error report...)"},
      {"End of simulation file ", 1, 1,
       "End of simulation file: 1 machine collision and 1 travel-limit report found (Machine > Error report...)"},
      {"", 0, 2, "End of simulation file: 2 travel-limit reports found (Machine > Error report...)"},
      {verifierErrors, 8, 2,
       verifierErrors + "; 8 machine collisions and 2 travel-limit reports found (Machine > Error report...)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MachineRunEndText(c.said, c.collisions, c.travelLimits), c.shown) << c.said << c.collisions;
}

TEST(StatusPaneTextsTest, PaneWidthsAreSharesOfTheFrameWidthAtEverySize) {
  for (const int frameWidth : {108, 808, 1308, 1608, 2568}) {
    const auto widths = StatusPaneWidths(frameWidth);
    const double room = frameWidth - 8;
    EXPECT_EQ(widths[0], static_cast<int>(0.7 * room)) << frameWidth;
    for (int pane = 1; pane < 4; ++pane) EXPECT_EQ(widths[pane], static_cast<int>(0.1 * room)) << frameWidth;
  }
}

TEST(GoToTargetsTest, ListIndexOfATarget) {
  EXPECT_EQ(GoToEntryCount(false), 4);
  EXPECT_EQ(GoToEntryCount(true), 8);
  EXPECT_EQ(GoToIndexOfTarget(kNcGotoNextClPoint, 4), 0);
  EXPECT_EQ(GoToIndexOfTarget(kNcGotoEnd, 4), 3);
  EXPECT_EQ(GoToIndexOfTarget(kNcGotoPreviousClPoint, 4), -1);
  EXPECT_EQ(GoToIndexOfTarget(kNcGotoPreviousClPoint, 8), 4);
  EXPECT_EQ(GoToIndexOfTarget(kNcGotoBeginning, 8), 7);
}

}  // namespace
