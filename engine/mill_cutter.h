// The seven APT milling-cutter values as the tool-solid builders work on
// them: in double precision, with the angles also in radians.
#pragma once

#include "engine/toolpath.h"

inline constexpr double kNcDegreesToRadians = 0.017453292519943295;

struct NcMillCutter {
  double D, R, E, F, A, B, H;  // A and B in degrees, as given
  double a, b;                 // A and B in radians

  // A ball whose radius exceeds D/2 is the only shape that is not standard.
  bool Standard() const { return A != 0.0 || B != 0.0 || R <= D / 2; }
};

inline NcMillCutter NcReadMillCutter(const ClCutter& c) {
  return {c.D, c.R, c.E, c.F, c.A, c.B, c.H, c.A * kNcDegreesToRadians, c.B * kNcDegreesToRadians};
}
