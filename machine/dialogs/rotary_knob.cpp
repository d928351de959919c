#include "machine/dialogs/rotary_knob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// The arc's ends: the minimum at the lower left, the maximum at the lower
// right, 270 degrees apart.
constexpr double kMinAngle = 1.25 * kPi;
constexpr double kMaxAngle = -0.25 * kPi;
constexpr double kSweep = kMinAngle - kMaxAngle;

}  // namespace

void RotaryKnob::SetRange(int low, int high) {
  min_ = low;
  max_ = high;
  value_ = std::clamp(value_, min_, std::max(min_, max_));
}

double RotaryKnob::DotAngle() const {
  if (max_ == min_) return kMinAngle;
  return static_cast<double>(max_ - value_) / (max_ - min_) * kSweep + kMaxAngle;
}

KnobDot RotaryKnob::Dot(int width, int height) const {
  const int cx = width / 2;
  const int cy = height / 2;
  const int radius = std::min(cx, cy) + 1;
  const int r = radius * 85 / 100;
  const double angle = DotAngle();
  return {cx + static_cast<int>(r * std::cos(angle)), cy - static_cast<int>(r * std::sin(angle)),
          std::max(radius / 10, 2)};
}

int RotaryKnob::ValueAt(int dx, int dy) const {
  if (dx == 0 && dy == 0) dx = 1;
  double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  // Straight down and the lower left count from the top, so the angle runs
  // continuously along the arc.
  if (angle < -0.5 * kPi) angle += 2 * kPi;
  if (angle >= kMinAngle) return min_;
  if (angle < kMaxAngle) return max_;
  return max_ - static_cast<int>(std::lround((angle - kMaxAngle) / kSweep * (max_ - min_)));
}
