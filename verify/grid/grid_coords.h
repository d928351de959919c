// Image coordinates to grid rows and columns, and the empty rectangles of
// cells. Image coordinates can be anything a zoom or a far-off solid makes
// of them; every conversion to an index goes through NcTruncCoord so that
// no loop can run for billions of steps or wrap an integer.
#pragma once

#include <cmath>
#include <cstdint>

// Beyond this distance from the grid nothing is ever drawn or cut.
inline constexpr int kNcCoordLimit = 10'000'000;

// Truncates toward zero after clamping to +-kNcCoordLimit (NaN goes low).
inline int NcTruncCoord(float value) {
  if (!(value > -static_cast<float>(kNcCoordLimit))) return -kNcCoordLimit;
  if (value > static_cast<float>(kNcCoordLimit)) return kNcCoordLimit;
  return static_cast<int>(value);
}
inline int NcTruncCoord(double value) {
  if (!(value > -static_cast<double>(kNcCoordLimit))) return -kNcCoordLimit;
  if (value > static_cast<double>(kNcCoordLimit)) return kNcCoordLimit;
  return static_cast<int>(value);
}

// How far a boundary chain starting at a vertex at image row y goes before
// its first sample. The vertex falls in row trunc(y), and every row r is
// sampled at y = r + 1, whether or not the vertex lies on a whole row: two
// solids with one surface in common give each row of it the same span,
// wherever their vertices lie.
inline float NcFirstSampleRise(float y) { return std::trunc(y) + 1.0f - y; }

// An empty rectangle of cells (min column, max column, min row, max row):
// its minimum lies beyond and its maximum below every index of any grid.
inline constexpr std::int16_t kNcEmptyRectMin = INT16_MAX;
inline constexpr std::int16_t kNcEmptyRectMax = -1;

inline void NcSetEmptyRect(std::int16_t rect[4]) {
  rect[0] = rect[2] = kNcEmptyRectMin;
  rect[1] = rect[3] = kNcEmptyRectMax;
}

// Widens a rectangle to include columns c0..c1 and rows r0..r1, each
// clamped to the 16-bit range of the rectangle.
inline void NcWidenRect(std::int16_t rect[4], int c0, int c1, int r0, int r1) {
  auto clamp16 = [](int v) {
    return static_cast<std::int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
  };
  if (c0 < rect[0]) rect[0] = clamp16(c0);
  if (c1 > rect[1]) rect[1] = clamp16(c1);
  if (r0 < rect[2]) rect[2] = clamp16(r0);
  if (r1 > rect[3]) rect[3] = clamp16(r1);
}
