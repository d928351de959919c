// The canned cycle in force: set by a CYCLE statement, expanded at every
// programmed point while it is on.
#pragma once

#include <cstdint>

// Cycle types.
inline constexpr std::int32_t kCycleNone = 0;
inline constexpr std::int32_t kCycleDrill = 1;
inline constexpr std::int32_t kCycleFace = 2;
inline constexpr std::int32_t kCycleTap = 3;
inline constexpr std::int32_t kCycleBore = 4;
inline constexpr std::int32_t kCycleReam = 5;
inline constexpr std::int32_t kCycleDeep = 6;
inline constexpr std::int32_t kCycleBreakChip = 7;
inline constexpr std::int32_t kCycleThru = 8;
inline constexpr std::int32_t kCycleCountersink = 9;

// One group of listed pecks with the feed of its feed moves.
struct CyclePeckGroup {
  CyclePeckGroup* next;
  float feedRate;
  std::int32_t feedUnit;
  std::int32_t valueCount;
  float* values;  // owned, valueCount values
};

struct AptCycleState {
  std::uint8_t on;
  std::int32_t type;
  float depth;
  std::int32_t feedUnit;
  float feedRate;
  float clearance;
  float approach;
  float rapidDistance;
  float dwell;  // seconds
  float decrement;
  float breakCount;
  std::uint8_t incremental;
  float countersinkDiameter;
  float tipDiameter;
  float countersinkAngle;  // included angle, degrees
  CyclePeckGroup* pecks;   // owned
};

// Frees the peck groups and sets every value of the cycle to off and zero.
void ResetCycleState(AptCycleState& cycle);
