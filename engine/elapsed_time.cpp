#include "engine/elapsed_time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/toolpath.h"

namespace {

std::string HoursMinutesSeconds(double seconds) {
  seconds = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, kNcLongestMachiningTime);
  int hours = static_cast<int>(seconds / 3600.0);
  int minutes = static_cast<int>((seconds - 3600.0 * hours) / 60.0);
  int wholeSeconds = static_cast<int>(seconds - 3600.0 * hours - 60.0 * minutes);
  return FormatText("%2d:%.2d:%.2d", hours, minutes, wholeSeconds);
}

}  // namespace

bool IsShowableTime(double seconds) { return seconds >= 0.0 && seconds <= kNcLongestMachiningTime; }

void FormatElapsedTime(bool withTotal) {
  ncEngine.elapsedTimeText = HoursMinutesSeconds(ncEngine.simulatedTime);
  if (withTotal) ncEngine.totalTimeText = HoursMinutesSeconds(ncEngine.machiningTime);
  if (ncEngine.currentMotion != nullptr) ncEngine.clIdText = FormatText("%d", ncEngine.currentMotion->clId);
}
