/*
 * Turns a radius and a chord height into facet counts and step angles through the half angle
 * acos(1 - h / r). The guards are negated comparisons, so a NaN takes the fallback value and never
 * reaches an integer cast.
 */
#include "modeller/segment_count.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// acos(1 - h / r) clamped into [0, pi]; NaN when the ratio is no number.
double HalfStep(double radius, double chordHeight) {
  return std::acos(std::clamp(1.0 - chordHeight / radius, -1.0, 1.0));
}

}  // namespace

int SegmentCount(double radius, double chordHeight) {
  if (!(radius > 0.0) || !(chordHeight < 2.0 * radius)) return 6;
  // With r = 1 and h = 0.01 the half step is acos(0.99), about 0.1415, so pi / 0.1415 = 22.2 gives
  // 22 segments.
  const double count = std::numbers::pi / HalfStep(radius, chordHeight);
  if (!(count < kMaxSegments)) return kMaxSegments;
  return std::max(6, static_cast<int>(count));
}

double ChordStepAngle(double radius, double chordHeight) {
  if (!(radius > 0.0) || !(chordHeight < 2.0 * radius)) return 360.0;
  return 2.0 * HalfStep(radius, chordHeight) * 180.0 / std::numbers::pi;
}

int StepCount(double sweep, double step) {
  const double count = std::ceil(sweep / step);
  if (!(count < kMaxSegments)) return kMaxSegments;
  return std::max(1, static_cast<int>(count));
}
