#include "app/simulation_loop.h"

#include <algorithm>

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

// Writes the status when its refresh is due, on the run's clock.
class StatusClock {
 public:
  StatusClock(const RunLoopServices& services, double now) : services_(services), lastShown_(now) {}

  void ShowWhenDue(double now) {
    if (now - lastShown_ < kStatusRefreshSeconds) return;
    Show();
    lastShown_ = now;
  }
  void Show() const {
    if (services_.showStatus) services_.showStatus();
  }

 private:
  const RunLoopServices& services_;
  double lastShown_;
};

}  // namespace

void RunSimulationLoop(const std::int32_t& stopFlag, const RunLoopServices& services) {
  const double responseTime = InterruptResponseTime();
  if (services.verifierRuns) StartSimulationRun();
  NcBeginInterruptibleLoop();
  double lastPump = services.clockSeconds();
  StatusClock status(services, lastPump);
  while (stopFlag == 0 && ncEngine.continueFlag) {
    if (services.simulateMotion()) break;
    const double now = services.clockSeconds();
    const double gap = std::min(ncEngine.turbo ? kTurboPumpSeconds : kScreenRefreshSeconds, responseTime);
    if (now - lastPump < gap) continue;
    status.ShowWhenDue(now);
    services.pump();
    lastPump = now;
  }
  status.Show();
  // The flag marks an interruptible loop at work; none is now.
  NcEndInterruptibleLoop();
}

void RunPlaybackLoop(std::int32_t& stopFlag, const RunLoopServices& services) {
  if (!ncEngine.playbackActive) {
    StartPlaybackRun();
    stopFlag = 0;
  }
  NcBeginInterruptibleLoop();
  StatusClock status(services, services.clockSeconds());
  while (stopFlag == 0 && ncEngine.continueFlag) {
    services.pump();
    if (PlaybackStep()) break;
    status.ShowWhenDue(services.clockSeconds());
  }
  status.Show();
  NcEndInterruptibleLoop();
}
