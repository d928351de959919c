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

// Appends the motions of one hole at (x, y, z) along the tool axis
// (i, j, k), each with the CL ID of the statement that placed the hole.
// Result as AddMotion's at the first motion that failed, which ends the
// hole.
std::int16_t ExpandCycle(float x, float y, float z, float i, float j, float k, std::int32_t clId);
