#include "engine/arc_steps.h"

#include <algorithm>
#include <numbers>

#include "engine/profile_segment.h"

int NcArcPieces(double radius, double tolerance, double sweep) {
  if (!(radius > tolerance) || !(sweep > 0)) return 1;
  const double step = 2 * std::acos(std::clamp(1 - tolerance / radius, -1.0, 1.0));
  if (!(step > 0)) return kNcMaxArcPieces;
  const double pieces = std::ceil(sweep / step);
  return pieces >= kNcMaxArcPieces ? kNcMaxArcPieces : std::max(1, static_cast<int>(pieces));
}

NcFlatArc NcProfileSegmentArc(const ProfileSegment& segment) {
  const double cx = segment.centre[0], cy = segment.centre[1];
  const double a0 = std::atan2(segment.start[1] - cy, segment.start[0] - cx);
  double a1 = std::atan2(segment.end[1] - cy, segment.end[0] - cx);
  const bool counterClockwise =
      segment.type == kProfileCounterClockwiseAxisArc || segment.type == kProfileInsertArc;
  if (counterClockwise && a1 < a0) a1 += 2 * std::numbers::pi;
  if (!counterClockwise && a1 > a0) a1 -= 2 * std::numbers::pi;
  return {{cx, cy}, std::hypot(segment.start[0] - cx, segment.start[1] - cy), a0, a1 - a0};
}
