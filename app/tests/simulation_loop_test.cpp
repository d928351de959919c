#include "app/simulation_loop.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "verify/run/run_control.h"

namespace {

// A clock the test moves: each reading advances it by a step.
struct SteppingClock {
  double now = 0.0;
  double step = 0.0;
  double last = 0.0;  // the latest reading
  double operator()() {
    last = now;
    now += step;
    return last;
  }
};

class SimulationLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    ncEngine.settings.InterruptResponseTime = 2.0f;
    ncEngine.engineMode = kNcModeSimulation;
    ncEngine.playbackActive = 0;
    ncEngine.turbo = 0;
  }
  void TearDown() override { ncEngine.turbo = 0; }
  std::int32_t stopFlag = 0;
};

std::vector<double> Gaps(const std::vector<double>& times) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  return gaps;
}

TEST_F(SimulationLoopTest, PumpsAtTheScreensPaceAndShowsTheStatusAFewTimesASecond) {
  constexpr double kStep = 1.0 / 64.0;  // seconds a motion, exact in binary
  struct Case {
    bool turbo;
    float responseTime;
    double pumpGap;
  };
  for (const Case& c : {Case{false, 2.0f, kScreenRefreshSeconds}, Case{true, 2.0f, kTurboPumpSeconds},
                        Case{true, 0.05f, 0.05}}) {
    ncEngine.turbo = c.turbo;
    ncEngine.settings.InterruptResponseTime = c.responseTime;
    SteppingClock clock{0.0, kStep};
    std::vector<double> pumps, shows;
    int motions = 0;
    RunSimulationLoop(stopFlag, {[&] { pumps.push_back(clock.last); }, std::ref(clock),
                                 [&] { return ++motions == 300; }, true, [&] { shows.push_back(clock.last); }});
    StopSimulationRun();
    ASSERT_GT(pumps.size(), 10u) << c.pumpGap;
    for (const double gap : Gaps(pumps)) {
      EXPECT_GE(gap, c.pumpGap) << c.pumpGap;
      EXPECT_LT(gap, c.pumpGap + kStep) << c.pumpGap;
    }
    // The status goes out just before a pump, every quarter second or so,
    // and once more as the run ends.
    ASSERT_GE(shows.size(), 3u);
    EXPECT_EQ(shows.back(), clock.last);
    shows.pop_back();
    for (const double show : shows) EXPECT_NE(std::find(pumps.begin(), pumps.end(), show), pumps.end());
    for (const double gap : Gaps(shows)) {
      EXPECT_GE(gap, kStatusRefreshSeconds);
      EXPECT_LT(gap, kStatusRefreshSeconds + c.pumpGap + kStep);
    }
  }
}

TEST_F(SimulationLoopTest, StopDuringAPumpEndsTheRunAfterIt) {
  int motions = 0;
  std::vector<int> pumpedAfter;
  SteppingClock clock{0.0, 0.01};  // two motions a display frame
  RunSimulationLoop(stopFlag, {[&] {
                                 pumpedAfter.push_back(motions);
                                 if (pumpedAfter.size() == 2) stopFlag = 1;  // Stop pressed
                               },
                               std::ref(clock),
                               [&] { return ++motions == 100; }});
  EXPECT_EQ(pumpedAfter, (std::vector<int>{2, 4}));
  EXPECT_EQ(motions, 4);
  StopSimulationRun();
}

TEST_F(SimulationLoopTest, TheRunEndsWhenTheEngineReportsTheEnd) {
  int motions = 0;
  int shows = 0;
  SteppingClock clock{0.0, 0.001};
  RunSimulationLoop(stopFlag, {[] {}, std::ref(clock), [&] { return ++motions == 10; }, true, [&] { ++shows; }});
  EXPECT_EQ(motions, 10);
  EXPECT_EQ(shows, 1);  // at the end only: no refresh fell due
  EXPECT_EQ(ncEngine.running, 1);
  StopSimulationRun();
}

TEST_F(SimulationLoopTest, EscapeDuringAPumpEndsTheRun) {
  int motions = 0;
  SteppingClock clock{0.0, 0.01};
  ncEngine.continueFlag = 0;  // left over from an earlier Escape
  RunSimulationLoop(stopFlag, {InterruptProcessing, std::ref(clock), [&] { return ++motions == 100; }});
  EXPECT_EQ(motions, 2);
  StopSimulationRun();
  // A run that ended leaves the accurate zoom free to start.
  RunSimulationLoop(stopFlag, {[] {}, std::ref(clock), [] { return true; }});
  EXPECT_EQ(ncEngine.continueFlag, 0);
}

TEST_F(SimulationLoopTest, AStopFlagAlreadySetSimulatesNothing) {
  stopFlag = 1;
  int motions = 0;
  SteppingClock clock;
  RunSimulationLoop(stopFlag, {[] {}, std::ref(clock), [&] { return ++motions > 0; }});
  EXPECT_EQ(motions, 0);
}

TEST_F(SimulationLoopTest, AnInterruptResponseTimeOutOfRangeBecomesTwoSeconds) {
  for (const float bad : {0.0f, -1.0f, 61.0f}) {
    ncEngine.settings.InterruptResponseTime = bad;
    SteppingClock clock;
    RunSimulationLoop(stopFlag, {[] {}, std::ref(clock), [] { return true; }});
    EXPECT_EQ(ncEngine.settings.InterruptResponseTime, 2.0f) << bad;
  }
  ncEngine.settings.InterruptResponseTime = 60.0f;
  SteppingClock clock;
  RunSimulationLoop(stopFlag, {[] {}, std::ref(clock), [] { return true; }});
  EXPECT_EQ(ncEngine.settings.InterruptResponseTime, 60.0f);
}

TEST_F(SimulationLoopTest, PlaybackStartsClearsTheStopFlagAndPumpsBeforeEachStep) {
  stopFlag = 1;
  int pumps = 0;
  int shows = 0;
  SteppingClock clock;
  RunPlaybackLoop(stopFlag, {[&] { ++pumps; }, std::ref(clock), {}, true, [&] { ++shows; }});
  EXPECT_EQ(stopFlag, 0);
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(shows, 1);
}

TEST_F(SimulationLoopTest, AResumedPlaybackHonoursTheStopFlag) {
  ncEngine.playbackActive = 1;
  stopFlag = 1;
  int pumps = 0;
  SteppingClock clock;
  RunPlaybackLoop(stopFlag, {[&] { ++pumps; }, std::ref(clock)});
  EXPECT_EQ(pumps, 0);
  EXPECT_EQ(stopFlag, 1);
}

}  // namespace
