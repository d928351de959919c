// Angles handed to the graphics layer's rotations: whole tenths of a degree.
#pragma once

#include <cmath>
#include <cstdint>

// degrees x 10, fraction dropped, as the 16-bit rotation argument. Whole
// turns are taken off first so that large angles keep their direction; a
// non-finite angle turns nothing.
inline std::int16_t NcTenthsOfDegree(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  return static_cast<std::int16_t>(std::fmod(std::trunc(degrees * 10.0), 3600.0));
}
