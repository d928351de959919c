/*
 * Turns a motion's dwell and travelled distance into seconds and adds them to the engine's running
 * total. The feed state decides whether the distance counts and whether the rate is read per
 * minute or per spindle revolution.
 */
#include "engine/motion_time.h"

#include <cmath>

#include "engine/engine_state.h"
#include "engine/toolpath.h"

namespace {

bool PerMinute(std::uint16_t unit) {
  return unit == kClFeedIpm || unit == kClFeedMmpm || unit == kClFeedOtherWord;
}

bool PerRevolution(std::uint16_t unit) { return unit == kClFeedIpr || unit == kClFeedMmpr; }

bool SpindleTurns(const ClMotionAttr* feed) {
  return feed->spindleSeen != 0 &&
         (feed->spindleState == kClSpindleClockwise || feed->spindleState == kClSpindleCounterClockwise) &&
         feed->spindleSpeed > 0.0f;
}

// Seconds to travel the distance under the feed state; a feed per
// revolution without a turning spindle times the whole motion as 0.
bool AddTravelTime(const ClMotionAttr* feed, float distance, float& t) {
  if (PerMinute(feed->feedUnit)) {
    if (feed->feedRate > 0.0f) t = distance / feed->feedRate * 60.0f + t;
    return true;
  }
  if (!PerRevolution(feed->feedUnit)) return true;
  if (feed->feedRate > 0.0f && SpindleTurns(feed)) {
    // Feed per revolution times revolutions per minute gives a rate per minute: 0.2 at 500 turns
    // is 100, so 50 units of travel take 30 seconds.
    t = distance / (feed->feedRate * feed->spindleSpeed) * 60.0f + t;
    return true;
  }
  return false;
}

float Distance(const float a[3], const float b[3]) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void MotionTime(ClTool*, ClMotion* previous, ClMotion* motion, ClMotionAttr* feed) {
  float t = motion->dwell;
  // Rapid moves, feeds above the tool's maximum, flagged motions and motions without a previous
  // one keep their dwell alone.
  const bool travels = feed != nullptr && feed->rapid == 0 &&
                       feed->feedRate <= ncEngine.settings.toolMaxFeed && previous != nullptr &&
                       motion->flags == 0;
  if (travels && !AddTravelTime(feed, Distance(motion->tip, previous->tip), t)) t = 0.0f;
  motion->time = t;
  // The total only grows here, so timing a motion twice counts it twice.
  ncEngine.machiningTime += t;
}
