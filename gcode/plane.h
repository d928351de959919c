// The working plane a block selects (the XY, ZX and YZ plane functions):
// arcs turn in it, drilling cycles go along its normal and cutter
// compensation offsets the path within it.
#pragma once

#include <cstdint>

enum class Plane : std::int32_t { kXY = 0, kZX = 1, kYZ = 2 };

// The plane's two axes (u, v) and its normal w as indexes of X, Y, Z; a
// turn from u to v is positive about w.
struct PlaneAxes {
  int u, v, w;
};

constexpr PlaneAxes AxesOf(Plane plane) {
  if (plane == Plane::kZX) return {2, 0, 1};
  if (plane == Plane::kYZ) return {1, 2, 0};
  return {0, 1, 2};
}
