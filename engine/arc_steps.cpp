#include "engine/arc_steps.h"

#include <algorithm>
#include <cmath>

int NcArcPieces(double radius, double tolerance, double sweep) {
  if (!(radius > tolerance) || !(sweep > 0)) return 1;
  const double step = 2 * std::acos(std::clamp(1 - tolerance / radius, -1.0, 1.0));
  if (!(step > 0)) return kNcMaxArcPieces;
  const double pieces = std::ceil(sweep / step);
  return pieces >= kNcMaxArcPieces ? kNcMaxArcPieces : std::max(1, static_cast<int>(pieces));
}
