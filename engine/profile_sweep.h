// The entered stock profile points and the sweep that turns them into a
// profile node of the solids list.
#pragma once

#include <cstdint>

// Appends a point to the entered profile; false when memory ran out.
bool NcAppendProfilePoint(float x, float y);
// Empties the entered point list.
void FreeProfilePoints();
// Draws the entered points in the current window through its current
// matrix and pen: a line from each point to the next, the last one as a
// single pixel.
void DrawProfilePoints();
// Makes a profile node of the entered points swept from start to end,
// appends it to the solids list and empties the point list. False (points
// kept) for a zero-length vector, a degenerate profile or no memory.
bool NcCreateProfileSweep(double startX, double startY, double startZ, double endX, double endY,
                          double endZ, std::uint16_t solidType);
