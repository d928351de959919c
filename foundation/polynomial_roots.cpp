/*
 * Solves polynomials by reducing them to lower degrees. The quartic takes one root of an auxiliary
 * cubic and splits into two square-root pairs; the cubic finds one root by Newton's method and
 * hands the rest to the quadratic, which is solved in closed form. The returned count tells how
 * many out arguments hold roots, so a caller must not read past it.
 */
#include "foundation/polynomial_roots.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr double kNearZero = 1e-8;

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

double SnapToZero(double value) { return std::fabs(value) < kNearZero ? 0.0 : value; }

// Monic cubic x^3 + k1 x^2 + k2 x + k3.
struct MonicCubic {
  double k1, k2, k3;
  double operator()(double x) const { return (k1 + x) * x * x + k2 * x + k3; }
  double Slope(double x) const { return 3.0 * x * x + 2.0 * k1 * x + k2; }
};

// One real root by Newton's method from beyond the roots on the side that
// the sign at the inflection point gives: the iterates then move one way
// only, and the loop ends where a step would turn back or leave the doubles.
double NewtonRootFromOutside(const MonicCubic& f) {
  const double inflection = f.k1 * (-1.0 / 3.0);
  const double atInflection = f(inflection);
  if (atInflection == 0.0) return inflection;
  // No real root of a monic cubic exceeds 1 plus the largest coefficient magnitude, so both
  // starting points lie beyond the roots.
  const double bound = 1.0 + std::max({std::fabs(f.k1), std::fabs(f.k2), std::fabs(f.k3)});
  // A positive value at the inflection puts a root to its left, where the curve is concave;
  // starting below it, Newton's tangents cross zero before the curve does, so x climbs without
  // overshooting.
  const bool upwards = atInflection > 0.0;
  double x = upwards ? -bound : bound;
  for (double fx = f(x); fx != 0.0; fx = f(x)) {
    if (upwards ? fx > 0.0 : fx < 0.0) break;
    const double next = x - fx / f.Slope(x);
    if (!std::isfinite(next) || (upwards ? next <= x : next >= x)) break;
    x = next;
  }
  return x;
}

}  // namespace

int SolveQuadratic(double a, double b, double c, double& r1, double& r2) {
  if (!AllFinite({a, b, c})) return 0;
  if (std::fabs(a) < kNearZero) {
    if (std::fabs(b) < kNearZero) return 0;
    r1 = -c / b;
    return 1;
  }
  const double discriminant = b * b - 4.0 * a * c;
  if (discriminant < 0.0) return 0;
  const double root = std::sqrt(discriminant);
  r1 = (root - b) / (2.0 * a);
  if (std::fabs(discriminant) < kNearZero) return 1;
  r2 = -(root + b) / (2.0 * a);
  return 2;
}

int SolveCubic(double a, double b, double c, double d, double& r0, double& r1, double& r2) {
  if (!AllFinite({a, b, c, d})) return 0;
  double size = std::sqrt(a * a + b * b + c * c + d * d);
  if (size < kNearZero) size = 1.0;
  if (std::fabs(a / size) < kNearZero) return SolveQuadratic(b, c, d, r0, r1);

  const MonicCubic f{b / a, c / a, d / a};
  const double x = NewtonRootFromOutside(f);
  r0 = x;
  // Dividing by (x - r0) leaves a monic quadratic. For x^3 - 6x^2 + 11x - 6 the inflection 2 is
  // itself a root, leaving x^2 - 4x + 3, so the roots come out as 2, 3, 1.
  return 1 + SolveQuadratic(1.0, f.k1 + x, x * (f.k1 + x) + f.k2, r1, r2);
}

int SolveQuartic(double a, double b, double c, double d, double e, double& r0, double& r1,
                 double& r2, double& r3) {
  if (std::fabs(a) < kNearZero) return SolveCubic(b, c, d, e, r0, r1, r2);
  if (!AllFinite({a, b, c, d, e})) return 0;
  const double q1 = b / a, q2 = c / a, q3 = d / a, q4 = e / a;

  double y, unused1, unused2;
  if (SolveCubic(1.0, -q2, q1 * q3 - 4.0 * q4, q4 * (4.0 * q2 - q1 * q1) - q3 * q3, y, unused1,
                 unused2) == 0)
    return 0;

  // Rounding may leave a true zero slightly negative, which the next test would reject.
  const double r2Square = SnapToZero(q1 * q1 / 4.0 - q2 + y);
  if (r2Square < 0.0) return 0;
  const double r = std::sqrt(r2Square);
  const double base = 3.0 * q1 * q1 / 4.0 - 2.0 * q2;
  double p, q;
  // With r near zero the quotient in the other branch would divide by it, so p and q come from y
  // instead.
  if (std::fabs(r) < kNearZero) {
    const double s = SnapToZero(y * y - 4.0 * q4);
    if (s < 0.0) return 0;
    p = base + 2.0 * std::sqrt(s);
    q = base - 2.0 * std::sqrt(s);
  } else {
    const double t = (4.0 * q1 * q2 - 8.0 * q3 - q1 * q1 * q1) / (4.0 * r);
    p = base - r2Square + t;
    q = base - r2Square - t;
  }
  p = SnapToZero(p);
  q = SnapToZero(q);

  // x^4 - 5x^2 + 4 gives y = 4, r = 3 and p = q = 1, hence the candidates 2, 1, -1 and -2.
  double candidates[4];
  int count = 0;
  if (p >= 0.0) {
    candidates[count++] = -q1 / 4.0 + r / 2.0 + std::sqrt(p) / 2.0;
    candidates[count++] = -q1 / 4.0 + r / 2.0 - std::sqrt(p) / 2.0;
  }
  if (q >= 0.0) {
    candidates[count++] = -q1 / 4.0 - r / 2.0 + std::sqrt(q) / 2.0;
    candidates[count++] = -q1 / 4.0 - r / 2.0 - std::sqrt(q) / 2.0;
  }

  double* const roots[4] = {&r0, &r1, &r2, &r3};
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const bool repeated = std::any_of(roots, roots + kept, [&](const double* root) {
      return std::fabs(candidates[i] - *root) < kNearZero;
    });
    if (!repeated) *roots[kept++] = candidates[i];
  }
  return kept;
}
