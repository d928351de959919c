// Canned cycles: the CYCLE statement sets the cycle in force, and while it
// is on every programmed point is a hole, expanded into the rapid and feed
// motions of its approach, drilling or pecking, and retract.
#pragma once

#include <cstdint>

// Results of ParseCycleStatement.
inline constexpr std::int16_t kCycleAccepted = 0;
inline constexpr std::int16_t kCycleInError = 2;
inline constexpr std::int16_t kCycleOutOfMemory = 4;

// Reads the CYCLE statement in the reader's fields: keywordIndex is the
// position of the CYCLE keyword among them, argCount the number of
// arguments after it.
std::int16_t ParseCycleStatement(int keywordIndex, int argCount);

struct AptCycleState;

// More decrement pecks than this in one hole refuse the cycle: each is
// three or four motions.
inline constexpr int kMostCyclePecks = 100000;

// The cycle's decrement pecks in one hole are no more than kMostCyclePecks
// (true for every cycle without them).
bool CyclePecksWithinBound(const AptCycleState& cycle);

// Appends the motions of one hole at (x, y, z) along the tool axis
// (i, j, k), each with the CL ID of the statement that placed the hole.
// Result as AddMotion's at the first motion that failed, which ends the
// hole; kAptBuildPastBound, before any motion, for a hole of more pecks
// than kMostCyclePecks.
std::int16_t ExpandCycle(float x, float y, float z, float i, float j, float k, std::int32_t clId);
