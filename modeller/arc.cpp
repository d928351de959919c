/*
 * Turns a circular arc into points, or into rings of points for a solid of revolution. Both
 * outputs start from Samples, which divides SweepAngle into equal steps according to the chord
 * height. Discretize and Revolve then drop the first or last sample as the ends argument asks, so
 * that a neighbouring segment can supply the shared point.
 */
#include "modeller/arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "modeller/point_tolerance.h"
#include "modeller/segment_count.h"

Arc::Arc() : centre(0, 0, 0), start(1, 0, 0), end(0, 1, 0), normal(0, 0, 1), radius(1.0f) {}

// Only start fixes the radius; end is taken as given, so it should lie at the same distance from
// centre.
Arc::Arc(const Vector3& start, const Vector3& end, const Vector3& centre, const Vector3& normal)
    : centre(centre),
      start(start),
      end(end),
      normal(normal),
      radius(static_cast<float>(Distance(start, centre))) {
  // The bare name would mean the const parameter, which hides the member.
  this->normal.Normalize();
}

double Arc::StepAngle(float chordHeight) const { return ChordStepAngle(radius, chordHeight); }

// Half the chord over the radius is the sine of half the angle. A quarter circle of radius 1 has
// chord 1.414, ratio 0.707 and asin 45 degrees, doubled to 90. The chord alone can't tell 90 from
// 270, so a cross product against the normal means the long way round.
double Arc::SweepAngle() const {
  const double chord = Distance(start, end);
  if (chord < kPointTolerance) return 360.0;
  const double ratio = std::clamp(chord / (2.0 * radius), -1.0, 1.0);
  double angle = std::asin(ratio) * 360.0 / std::numbers::pi;
  const Vector3 fromCentre = start.Subtract(centre);
  if (fromCentre.Cross(end.Subtract(centre)).Dot(normal) < 0.0) angle = 360.0 - angle;
  return angle;
}

// Reach of the whole circle, so it can exceed that of the arc itself.
float Arc::GetMaxExtent(int axis) const {
  switch (axis) {
    case 0:
      return centre.x + radius;
    case 1:
      return centre.y + radius;
    case 2:
      return centre.z + radius;
    default:
      return 1.0f;
  }
}

std::vector<Vector3> Arc::Samples(float chordHeight) const {
  const double sweep = SweepAngle();
  const int count = StepCount(sweep, StepAngle(chordHeight));
  std::vector<Vector3> samples{start};
  for (int k = 1; k < count; ++k) {
    Vector3 sample = start;
    // Each sample is turned from start, not from the one before, so rounding doesn't build up. A
    // sweep of 90 in 3 steps gives 30 and 60.
    sample.RotateAboutLine(centre, normal, static_cast<float>(k * sweep / count));
    samples.push_back(sample);
  }
  // Appended as stored, so the chain meets end exactly. There are thus at least two samples, which
  // Revolve relies on.
  samples.push_back(end);
  return samples;
}

std::int16_t Arc::Discretize(float chordHeight, CurveEnds ends,
                             std::vector<Vector3>& points) const {
  const std::vector<Vector3> samples = Samples(chordHeight);
  const size_t first = ends == kEndOnly ? 1 : 0;
  const size_t last = ends == kStartOnly ? samples.size() - 1 : samples.size();
  points.insert(points.end(), samples.begin() + first, samples.begin() + last);
  return 0;
}

std::int16_t Arc::Revolve(float chordHeight, int steps, CurveEnds ends,
                          std::vector<PointRing>& rings) const {
  const std::vector<Vector3> samples = Samples(chordHeight);
  const size_t last = samples.size() - 1;
  if (ends != kEndOnly) rings.push_back(RingOfEnd(samples[0], samples[1], steps));
  for (size_t k = 1; k < last; ++k) rings.push_back(RingOf(samples[k], steps));
  if (ends != kStartOnly) rings.push_back(RingOfEnd(samples[last], samples[last - 1], steps));
  return 0;
}
