// Angles handed to the graphics layer's rotations: whole tenths of a degree.
#pragma once

#include <cmath>
#include <cstdint>

// An angle in tenths of a degree, fraction dropped, as the 16-bit rotation
// argument. Whole turns are taken off first so that large angles keep their
// direction; a non-finite angle turns nothing.
inline std::int16_t NcWholeTenths(double tenths) {
  if (!std::isfinite(tenths)) return 0;
  return static_cast<std::int16_t>(std::fmod(std::trunc(tenths), 3600.0));
}

inline std::int16_t NcTenthsOfDegree(double degrees) { return NcWholeTenths(degrees * 10.0); }
