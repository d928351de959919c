#include "app/simulation_loop.h"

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
  double operator()() {
    const double reading = now;
    now += step;
    return reading;
  }
};

class SimulationLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    ncEngine.settings.InterruptResponseTime = 2.0f;
    ncEngine.engineMode = kNcModeSimulation;
    ncEngine.playbackActive = 0;
  }
  std::int32_t stopFlag = 0;
};

TEST_F(SimulationLoopTest, PumpsAfterMoreWholeSecondsThanTheResponseTimeAndStopsAtTheFlag) {
  int motions = 0;
  std::vector<int> pumpedAfter;
  SteppingClock clock{0.0, 1.0};  // one second per motion
  RunSimulationLoop(stopFlag, {[&] {
                                 pumpedAfter.push_back(motions);
                                 if (pumpedAfter.size() == 2) stopFlag = 1;  // Stop pressed
                               },
                               std::ref(clock),
                               [&] { return ++motions == 100; }});
  // More than 2 whole seconds: a pump after every third motion; the run
  // ends right after the pump in which Stop was pressed.
  EXPECT_EQ(pumpedAfter, (std::vector<int>{3, 6}));
  EXPECT_EQ(motions, 6);
}

TEST_F(SimulationLoopTest, TheRunEndsWhenTheEngineReportsTheEnd) {
  int motions = 0;
  int pumps = 0;
  SteppingClock clock{0.0, 0.5};
  RunSimulationLoop(stopFlag, {[&] { ++pumps; }, std::ref(clock), [&] { return ++motions == 10; }});
  EXPECT_EQ(motions, 10);
  EXPECT_EQ(pumps, 1);  // after 3.0 seconds, at the sixth motion
  EXPECT_EQ(ncEngine.running, 1);
  StopSimulationRun();
}

TEST_F(SimulationLoopTest, EscapeDuringAPumpEndsTheRun) {
  int motions = 0;
  SteppingClock clock{0.0, 1.0};
  ncEngine.continueFlag = 0;  // left over from an earlier Escape
  RunSimulationLoop(stopFlag, {InterruptProcessing, std::ref(clock), [&] { return ++motions == 100; }});
  EXPECT_EQ(motions, 3);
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
  RunPlaybackLoop(stopFlag, [&] { ++pumps; });
  EXPECT_EQ(stopFlag, 0);
  EXPECT_EQ(pumps, 1);
}

TEST_F(SimulationLoopTest, AResumedPlaybackHonoursTheStopFlag) {
  ncEngine.playbackActive = 1;
  stopFlag = 1;
  int pumps = 0;
  RunPlaybackLoop(stopFlag, [&] { ++pumps; });
  EXPECT_EQ(pumps, 0);
  EXPECT_EQ(stopFlag, 1);
}

}  // namespace
