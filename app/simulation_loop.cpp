#include "app/simulation_loop.h"

#include <cmath>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "verify/playback/playback_run.h"
#include "verify/run/run_control.h"

namespace {

constexpr float kDefaultInterruptResponseTime = 2.0f;
constexpr float kLongestInterruptResponseTime = 60.0f;

float InterruptResponseTime() {
  const float seconds = ncEngine.settings.InterruptResponseTime;
  if (seconds > 0.0f && seconds <= kLongestInterruptResponseTime) return seconds;
  SystemDefaults settings = ncEngine.settings;
  settings.InterruptResponseTime = kDefaultInterruptResponseTime;
  NcStoreSettings(settings);
  return kDefaultInterruptResponseTime;
}

}  // namespace

void RunSimulationLoop(const std::int32_t& stopFlag, const RunLoopServices& services) {
  const float interval = InterruptResponseTime();
  if (services.verifierRuns) StartSimulationRun();
  NcBeginInterruptibleLoop();
  double lastPump = services.clockSeconds();
  while (stopFlag == 0 && ncEngine.continueFlag) {
    if (services.simulateMotion()) break;
    const double now = services.clockSeconds();
    if (std::floor(now - lastPump) > interval) {
      services.pump();
      lastPump = now;
    }
  }
  // The flag marks an interruptible loop at work; none is now.
  NcEndInterruptibleLoop();
}

void RunPlaybackLoop(std::int32_t& stopFlag, const std::function<void()>& pump) {
  if (!ncEngine.playbackActive) {
    StartPlaybackRun();
    stopFlag = 0;
  }
  NcBeginInterruptibleLoop();
  while (stopFlag == 0 && ncEngine.continueFlag) {
    pump();
    if (PlaybackStep()) break;
  }
  NcEndInterruptibleLoop();
}
