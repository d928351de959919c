// The motions of one hole of the canned cycle in force.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "apt/add_motion.h"
#include "apt/canned_cycle.h"
#include "apt/cycle_state.h"
#include "apt/reader_state.h"
#include "apt/tool_group.h"
#include "engine/engine_state.h"

namespace {

// The smallest peck increment, chip-break back-off and approach margin.
float CycleEpsilon() {
  const float epsilon = ncEngine.settings.CycleEpsilon;
  return epsilon > 0.0f ? epsilon : 0.01f;
}

// Moves along the tool axis through the hole's point: heights above it,
// depths below it. The first failed motion ends the hole; later moves are
// then skipped.
class HoleMoves {
 public:
  HoleMoves(float x, float y, float z, float i, float j, float k, std::int32_t clId)
      : point_{x, y, z}, axis_{i, j, k}, clId_(clId) {
    const float sum = i * i + j * j + k * k;
    if (sum > 1e-8f) {
      const float length = std::sqrt(sum);
      for (float& component : axis_) component /= length;
    }
  }

  void RapidToHeight(float height) { Rapid(height); }
  void RapidToDepth(float depth) { Rapid(-depth); }
  void FeedToDepth(float depth, std::int32_t unit, float rate, float dwell) {
    AptReaderState& r = aptReader;
    r.rapid = r.modalRapid = false;
    r.feedUnit = static_cast<std::uint16_t>(unit);
    r.feedRate = rate;
    Move(-depth, dwell);
  }
  std::int16_t Result() const { return result_; }

 private:
  void Rapid(float along) {
    aptReader.rapid = true;
    Move(along, 0.0f);
  }
  void Move(float along, float dwell) {
    if (result_ != kAptBuildDone) return;
    aptReader.attributeFlag = true;
    result_ = AddMotion(point_[0] + along * axis_[0], point_[1] + along * axis_[1], point_[2] + along * axis_[2],
                        axis_[0], axis_[1], axis_[2], clId_, dwell);
  }

  float point_[3];
  float axis_[3];
  std::int32_t clId_;
  std::int16_t result_ = kAptBuildDone;
};

// The retract after each feed move of a pecking cycle: DEEP goes back to the
// clearance; BRKCHP breaks the chip by backing off, and goes back to the
// clearance every break count pecks and after the final one.
class PeckRetract {
 public:
  PeckRetract(const AptCycleState& cycle, HoleMoves& moves) : cycle_(cycle), moves_(moves) {}

  void After(float depth, bool final) {
    if (cycle_.type != kCycleBreakChip) {
      moves_.RapidToHeight(cycle_.clearance);
      return;
    }
    ++breaks_;
    if (breaks_ == cycle_.breakCount) {
      moves_.RapidToHeight(cycle_.clearance);
      breaks_ = 0;
    } else if (final) {
      moves_.RapidToHeight(cycle_.clearance);
    } else {
      moves_.RapidToDepth(depth - CycleEpsilon());
    }
  }

 private:
  const AptCycleState& cycle_;
  HoleMoves& moves_;
  int breaks_ = 0;
};

const CyclePeckGroup* LastGroup(const CyclePeckGroup* group) {
  while (group != nullptr && group->next != nullptr) group = group->next;
  return group;
}

// The pecks of an incremental cycle after its listed ones: each increment
// shrinks by the decrement (never below the cycle epsilon) from the last
// listed one, and the last peck stops at the total depth.
class DecrementPecks {
 public:
  // depth: where the listed pecks ended; step: the last listed increment.
  DecrementPecks(const AptCycleState& cycle, float depth, float step)
      : total_(cycle.depth), decrement_(cycle.decrement), epsilon_(CycleEpsilon()), depth_(depth), step_(step) {}

  // Moves on to the next peck's depth; false when the hole is done. An
  // increment too small to move the tool ends the pecking.
  bool Next() {
    if (!(depth_ < total_)) return false;
    step_ -= decrement_;
    if (step_ < epsilon_) step_ = epsilon_;
    const float next = std::min(depth_ + step_, total_);
    if (!(next > depth_)) return false;
    depth_ = next;
    return true;
  }
  float Depth() const { return depth_; }

 private:
  float total_;
  float decrement_;
  float epsilon_;
  float depth_;
  float step_;
};

// Where the listed pecks end (the depth, the last increment).
void ListedPecksEnd(const AptCycleState& cycle, float& depth, float& step) {
  depth = 0.0f;
  step = 0.0f;
  for (const CyclePeckGroup* group = cycle.pecks; group != nullptr; group = group->next)
    for (int index = 0; index < group->valueCount; ++index) {
      step = group->values[index];
      depth = cycle.incremental ? depth + step : step;
    }
}

// DEEP and BRKCHP: the listed pecks, then, for an incremental cycle, the
// decrement pecks down to the total depth.
void ExpandPecking(const AptCycleState& cycle, HoleMoves& moves) {
  PeckRetract retract(cycle, moves);
  const float q = cycle.approach;
  float c = 0.0f;
  for (const CyclePeckGroup* group = cycle.pecks; group != nullptr; group = group->next) {
    for (int index = 0; index < group->valueCount; ++index) {
      const float v = group->values[index];
      c = cycle.incremental ? c + v : v;
      const bool lastListed = group->next == nullptr && index == group->valueCount - 1;
      // The last listed peck ends the hole unless decrement pecks follow.
      const bool final = lastListed && !(cycle.incremental && cycle.depth > c);
      if (q != 0.0f) moves.RapidToDepth(c - q);
      moves.FeedToDepth(c, group->feedUnit, group->feedRate, lastListed && !cycle.incremental ? cycle.dwell : 0.0f);
      retract.After(c, final);
    }
  }
  const CyclePeckGroup* last = LastGroup(cycle.pecks);
  if (!cycle.incremental || last == nullptr) return;
  float step = 0.0f;
  ListedPecksEnd(cycle, c, step);
  DecrementPecks pecks(cycle, c, step);
  while (pecks.Next()) {
    c = pecks.Depth();
    if (q != 0.0f) moves.RapidToDepth(c - q);
    moves.FeedToDepth(c, last->feedUnit, last->feedRate, c == cycle.depth ? cycle.dwell : 0.0f);
    retract.After(c, c == cycle.depth);
  }
}

// THRU: through the first depth, then through each pair of depths listed.
void ExpandThrough(const AptCycleState& cycle, HoleMoves& moves) {
  const CyclePeckGroup* list = cycle.pecks;
  const int count = list != nullptr ? list->valueCount : 0;
  moves.FeedToDepth(cycle.depth, cycle.feedUnit, cycle.feedRate, count == 0 ? cycle.dwell : 0.0f);
  const float approach = cycle.approach != 0.0f ? cycle.approach : cycle.clearance != 0.0f ? cycle.clearance : CycleEpsilon();
  const int pairs = count / 2;
  for (int pair = 0; pair < pairs; ++pair) {
    const bool dwells = pair == pairs - 1 && count % 2 == 0;
    moves.RapidToDepth(list->values[2 * pair] - approach);
    moves.FeedToDepth(list->values[2 * pair + 1], cycle.feedUnit, cycle.feedRate, dwells ? cycle.dwell : 0.0f);
  }
  moves.RapidToHeight(cycle.clearance);
}

// CSINK: down to where the cone of the countersink's angle is as wide as
// its diameter, rapid through the part that the tip's diameter has cut.
void ExpandCountersink(const AptCycleState& cycle, HoleMoves& moves) {
  const float t = 2.0f * std::tan(cycle.countersinkAngle * std::numbers::pi_v<float> / 360.0f);
  // A cycle whose statement failed has no angle: it cuts to the point only.
  const bool hasCone = t > 0.0f && std::isfinite(t);
  if (hasCone && cycle.tipDiameter != 0.0f) moves.RapidToDepth(cycle.tipDiameter / t - CycleEpsilon());
  moves.FeedToDepth(hasCone ? cycle.countersinkDiameter / t : 0.0f, cycle.feedUnit, cycle.feedRate, cycle.dwell);
  moves.RapidToHeight(cycle.clearance);
}

bool RaisesClearanceToRapid(std::int32_t type) {
  return type != kCycleNone && type != kCycleDeep && type != kCycleBreakChip;
}

}  // namespace

bool CyclePecksWithinBound(const AptCycleState& cycle) {
  if ((cycle.type != kCycleDeep && cycle.type != kCycleBreakChip) || !cycle.incremental) return true;
  float depth = 0.0f;
  float step = 0.0f;
  ListedPecksEnd(cycle, depth, step);
  DecrementPecks pecks(cycle, depth, step);
  for (int count = 0; pecks.Next();)
    if (++count > kMostCyclePecks) return false;
  return true;
}

std::int16_t ExpandCycle(float x, float y, float z, float i, float j, float k, std::int32_t clId) {
  AptCycleState& cycle = aptReader.cycle;
  // The cycle epsilon may have shrunk with the units since the cycle was read.
  if (!CyclePecksWithinBound(cycle)) return kAptBuildPastBound;
  HoleMoves moves(x, y, z, i, j, k, clId);
  const float r = cycle.rapidDistance;
  if (RaisesClearanceToRapid(cycle.type) && cycle.clearance < r) cycle.clearance = r;
  moves.RapidToHeight(cycle.clearance);
  if (r != 0.0f) moves.RapidToHeight(cycle.clearance - r);
  switch (cycle.type) {
    case kCycleDeep:
    case kCycleBreakChip:
      ExpandPecking(cycle, moves);
      break;
    case kCycleThru:
      ExpandThrough(cycle, moves);
      break;
    case kCycleCountersink:
      ExpandCountersink(cycle, moves);
      break;
    case kCycleNone:  // switched on before any cycle word: no hole to make
      break;
    default:
      moves.FeedToDepth(cycle.depth, cycle.feedUnit, cycle.feedRate, cycle.dwell);
      moves.RapidToHeight(cycle.clearance);
      break;
  }
  return moves.Result();
}
