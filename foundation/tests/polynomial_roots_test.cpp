/*
 * Checks the solvers for real roots of polynomials of degree two to four. Each returns the number
 * of roots and writes them to its reference arguments in an order that follows from the method and
 * is not sorted. A leading coefficient that vanishes hands the problem to the next lower degree,
 * and coefficients that are not finite give no roots.
 */
#include "foundation/polynomial_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// None of the cases has this as a root, so finding it unchanged shows that an output was not
// written.
constexpr double kUnwritten = -12345.0;

void ExpectRoots(int count, const double* roots, const std::vector<double>& expected,
                 double tolerance) {
  // A wrong count leaves this helper at once, so the loop cannot read past the end of expected.
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  for (int i = 0; i < count; ++i) {
    EXPECT_NEAR(roots[i], expected[i], tolerance) << "root " << i;
  }
}

}  // namespace

TEST(SolveQuadratic, RootsInTheirOrder) {
  // The root with +sqrt comes first: 1 -3 2 gives (3 + 1) / 2 = 2 and then 1, while -1 3 -2 gives
  // (-3 + 1) / -2 = 1 and then 2.
  const struct {
    double a, b, c;
    std::vector<double> roots;
  } cases[] = {
      {1, -3, 2, {2, 1}},
      {-1, 3, -2, {1, 2}},  // a < 0: the smaller root first
      {1, 2, 1, {-1}},
      {0, 2, -4, {2}},
      {0, 0, 5, {}},
      {1, 0, 1, {}},
      {1e-9, 2, -4, {2}},  // a below 1e-8 counts as 0
      {NAN, 1, 1, {}},
      {1, INFINITY, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
    double roots[2] = {kUnwritten, kUnwritten};
    const int count = SolveQuadratic(c.a, c.b, c.c, roots[0], roots[1]);
    ExpectRoots(count, roots, c.roots, 1e-12);
    // Outputs beyond the returned count must stay untouched.
    if (count < 2) {
      EXPECT_EQ(roots[1], kUnwritten);
    }
  }
}

TEST(SolveCubic, NewtonRootFirstThenTheDeflatedPair) {
  // In the first case the inflection point is 6 / 3 = 2, already a root. Dividing by x - 2 leaves
  // x^2 - 4x + 3, whose roots follow as 3 and 1.
  const struct {
    const char* name;
    double a, b, c, d;
    std::vector<double> roots;
    double tolerance;
  } cases[] = {
      // f is exactly 0 at the inflection point 2
      {"1 2 3", 1, -6, 11, -6, {2, 3, 1}, 1e-12},
      {"0 1 -1", 1, 0, -1, 0, {0, 1, -1}, 1e-12},
      // f(inflection) < 0: Newton comes down from above onto the largest root
      {"-1 0.5 4", 2, -7, -5, 4, {4, 0.5, -1}, 1e-9},
      // f(inflection) > 0: Newton comes up from below onto the smallest root
      {"-4 1 2 scaled", -3, -3, 30, -24, {-4, 2, 1}, 1e-9},
      {"one real root", 1, -2, 1, -2, {2}, 1e-9},
      {"leading term vanishes", 1e-12, 1, -3, 2, {2, 1}, 1e-9},
      {"all zero", 0, 0, 0, 0, {}, 0},
      {"not finite", 1, NAN, 0, 0, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double roots[3];
    ExpectRoots(SolveCubic(c.a, c.b, c.c, c.d, roots[0], roots[1], roots[2]), roots, c.roots,
                c.tolerance);
  }
}

TEST(SolveCubic, TripleRootEndsNearTheRoot) {
  double roots[3];
  const int count = SolveCubic(1, -3, 3, -1, roots[0], roots[1], roots[2]);
  // The slope is 0 at a triple root as well, so Newton closes in slowly and rounding may split or
  // lose the other two. Only closeness to 1 is required, not a count of roots.
  ASSERT_GE(count, 1);
  for (int i = 0; i < count; ++i) EXPECT_NEAR(roots[i], 1, 1e-4);
}

TEST(SolveQuartic, FerrariCandidatesInOrderWithoutRepeats) {
  // Multiplying all coefficients by -0.5 must not change the order. With a leading 0 the result
  // has the order of SolveCubic, 2 3 1.
  const struct {
    const char* name;
    double a, b, c, d, e;
    std::vector<double> roots;
  } cases[] = {
      {"2 4 6 8", 1, -20, 140, -400, 384, {8, 6, 4, 2}},
      {"2 4 6 8 scaled", -0.5, 10, -70, 200, -192, {8, 6, 4, 2}},
      {"biquadratic with zero cross term", 1, 0, 1, 0, -2, {1, -1}},
      {"quadruple root", 1, 0, 0, 0, 0, {0}},
      {"no real root", 1, 0, 0, 0, 1, {}},
      {"leading term vanishes", 0, 1, -6, 11, -6, {2, 3, 1}},
      {"not finite", 1, 0, INFINITY, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double roots[4];
    ExpectRoots(SolveQuartic(c.a, c.b, c.c, c.d, c.e, roots[0], roots[1], roots[2], roots[3]),
                roots, c.roots, 1e-7);
  }
}

TEST(SolveQuartic, DoubleRootIsReportedOnce) {
  // (x - 1)^2 (x - 2) (x - 3)
  double roots[4];
  const int count = SolveQuartic(1, -7, 17, -17, 6, roots[0], roots[1], roots[2], roots[3]);
  std::vector<double> found(roots, roots + count);
  // The order is left open here, so sorted roots are compared; the count of 3 shows that the
  // repeated 1 was merged.
  std::sort(found.begin(), found.end());
  ExpectRoots(count, found.data(), {1, 2, 3}, 1e-6);
}
