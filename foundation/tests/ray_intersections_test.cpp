/*
 * Shoots single rays at discs, annuli, plane patches, spheres, cylinders, cones and tori and
 * compares the hits with values worked out by hand. A hit lies at p + t * d, so t counts lengths
 * of d and may be negative. The intersection functions fill arrays owned by the caller and return
 * how many entries they wrote; Collect copies that many into a vector, and ExpectHits compares it
 * with the expected list entry by entry. Order is therefore part of what is tested: in the cases
 * here sphere, cylinder and torus give the larger t first, the cone the smaller.
 */
#include "foundation/ray_intersections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/polynomial_roots.h"
#include "support/geometry_expect.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Wraps the array so that it can be copied into vectors and nested in brace lists; v decays to the
// pointer the intersection functions take.
struct Vec3 {
  double v[3];
};

struct Hit {
  double t;
  Vec3 normal;
};

// Hits written by a function as (t, normal) pairs.
std::vector<Hit> Collect(int count, const double* t, const double (*normal)[3]) {
  // Entries from count on stay unread, since the callers' arrays start uninitialised. A caller may
  // pass the intersection call itself as count because the arrays are read only here, after that
  // call has returned.
  std::vector<Hit> hits;
  for (int i = 0; i < count; ++i) hits.push_back({t[i], {{normal[i][0], normal[i][1], normal[i][2]}}});
  return hits;
}

// A wrong count ends only this helper, before the loop could index past the shorter list; the
// calling test goes on with its next case.
void ExpectHits(const std::vector<Hit>& actual, const std::vector<Hit>& expected,
                double tolerance = 1e-9) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "hit " << i);
    EXPECT_NEAR(actual[i].t, expected[i].t, tolerance);
    ExpectNear(actual[i].normal.v, expected[i].normal.v, tolerance);
  }
}

// A ray case: origin, direction and the hits expected in order.
struct RayCase {
  const char* name;
  Vec3 p, d;
  std::vector<Hit> hits;
};

// As the half argument of a disc or sphere, the zero vector means that nothing is cut away.
const double kZero[3] = {0, 0, 0};
// With this unit step, t is the height of the start above the hit: from z = 10 to z = -2 gives 12.
const double kDown[3] = {0, 0, -1};

}  // namespace

TEST(RayDisc, HitsInsideTheRimAndOnTheKeptHalf) {
  const double centre[3] = {0, 0, 0}, normal[3] = {0, 0, 2};  // returned as given
  const Vec3 n{{0, 0, 2}};
  const struct {
    const char* name;
    // half points to the side that is cut away: a hit whose offset from the centre has a positive
    // dot product with it is dropped. For half (1, 0, 0), x = 0.5 goes, while x = -0.5 and the
    // dividing line x = 0 stay.
    Vec3 p, d, half;
    std::vector<Hit> hits;
  } cases[] = {
      {"centre", {{0, 0, 10}}, {{0, 0, -1}}, {{0, 0, 0}}, {{10, n}}},
      {"rim", {{0, -1, 10}}, {{0, 0, -1}}, {{0, 0, 0}}, {{10, n}}},
      {"outside", {{1.0001, 0, 10}}, {{0, 0, -1}}, {{0, 0, 0}}, {}},
      {"long direction", {{0, 0, 10}}, {{0, 0, -2}}, {{0, 0, 0}}, {{5, n}}},
      {"behind the origin", {{0, 0, -3}}, {{0, 0, -1}}, {{0, 0, 0}}, {{-3, n}}},
      {"parallel in the plane", {{-5, 0, 0}}, {{1, 0, 0}}, {{0, 0, 0}}, {}},
      {"dropped half", {{0.5, 0, 10}}, {{0, 0, -1}}, {{1, 0, 0}}, {}},
      {"kept half", {{-0.5, 0, 10}}, {{0, 0, -1}}, {{1, 0, 0}}, {{10, n}}},
      {"dividing line", {{0, 0.5, 10}}, {{0, 0, -1}}, {{1, 0, 0}}, {{10, n}}},
      {"negative zero half is none", {{0.5, 0, 10}}, {{0, 0, -1}}, {{-0.0, 0, 0}}, {{10, n}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A line crosses a plane at most once, so one slot is enough. A ray lying in the plane counts
    // as no hit, even where it runs across the disc.
    double t[1], out[1][3];
    ExpectHits(Collect(RayDisc(c.p.v, c.d.v, centre, normal, 1.0, c.half.v, t, out[0]), t, out),
               c.hits);
  }
}

TEST(RayAnnulus, HitsBetweenTheRimsInEitherOrder) {
  const double centre[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
  const Vec3 n{{0, 0, 1}};
  // x is the distance from the centre at which the ray comes down; both rims, 1 and 2, belong to
  // the ring.
  const struct {
    double x;
    std::vector<Hit> hits;
  } cases[] = {{0.5, {}}, {1, {{10, n}}}, {1.5, {{10, n}}}, {2, {{10, n}}}, {2.5, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // Swapping the two radii must not change the result.
    for (const auto& [inner, outer] : {std::pair{1.0, 2.0}, std::pair{2.0, 1.0}}) {
      const double p[3] = {c.x, 0, 10};
      double t[1], out[1][3];
      ExpectHits(Collect(RayAnnulus(p, kDown, centre, normal, inner, outer, t, out[0]), t, out),
                 c.hits);
    }
  }
  // This ray runs through the ring within its plane, so there is no single t to report.
  const double inPlane[3] = {-5, 0, 0}, along[3] = {1, 0, 0};
  double t[1], out[1][3];
  EXPECT_EQ(RayAnnulus(inPlane, along, centre, normal, 1, 2, t, out[0]), 0);
}

TEST(RayPlanePatch, HitsTheParallelogramWithItsEdges) {
  // Corner (1, 1), edges (2, 0) and (1, 4): a slanted parallelogram.
  const double corner[3] = {1, 1, 0}, normal[3] = {0, 0, -3}, e1[3] = {2, 0, 0}, e2[3] = {1, 4, 0};
  const Vec3 n{{0, 0, -3}};
  // A point is corner + u * e1 + v * e2 with u and v in [0, 1], edges included. (2.5, 3) has u = v
  // = 0.5, the middle. (1.2, 3) has v = 0.5 but u = -0.15, so it misses although it lies within
  // the bounding rectangle.
  const struct {
    double x, y;
    bool hit;
  } cases[] = {
      {1, 1, true},    {3, 1, true},     {2, 5, true},  {4, 5, true},  {2.5, 3, true},
      {1.2, 3, false}, {0.99, 1, false}, {3, 5.01, false}, {4.1, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const double p[3] = {c.x, c.y, 5};
    double t[1], out[1][3];
    ExpectHits(Collect(RayPlanePatch(p, kDown, corner, normal, e1, e2, t, out[0]), t, out),
               c.hit ? std::vector<Hit>{{5, n}} : std::vector<Hit>{});
  }
}

TEST(RayPlanePatch, DegenerateFramesAndParallelRaysMiss) {
  const double corner[3] = {0, 0, 0}, normal[3] = {0, 0, 1}, e1[3] = {2, 0, 0};
  // alongE1 and inPlaneNormal are both multiples of e1, so as a second edge they span no area and
  // a point has no unique edge coordinates.
  const double alongE1[3] = {4, 0, 0}, inPlaneNormal[3] = {1, 0, 0}, e2[3] = {0, 2, 0};
  const double p[3] = {1, 0, 5}, sideways[3] = {0, 1, 0};
  double t[1], out[1][3];
  EXPECT_EQ(RayPlanePatch(p, kDown, corner, normal, e1, alongE1, t, out[0]), 0);
  EXPECT_EQ(RayPlanePatch(p, kDown, corner, normal, e1, inPlaneNormal, t, out[0]), 0);
  // The ray keeps its height z = 5 and never reaches the plane z = 0.
  EXPECT_EQ(RayPlanePatch(p, sideways, corner, normal, e1, e2, t, out[0]), 0);
}

TEST(RaySphere, FartherRootFirstWithNormalsToTheCentre) {
  const double centre[3] = {0, 0, 0};
  const double up[3] = {0, 0, 1}, down[3] = {0, 0, -1}, side[3] = {1, 0, 0};
  // axis and alpha select a cap, the points within the angle alpha of axis as seen from the
  // centre; kPi keeps the whole sphere. half cuts as for the disc. From z = 10 the sphere of
  // radius 2 is met at z = -2 (t = 12) and z = 2 (t = 8). Seen from side, both lie at exactly 90
  // degrees, on the rim of the cap. The tangent ray has a double root, which is reported once.
  const struct {
    const char* name;
    Vec3 p, d;
    const double* axis;
    double alpha;
    const double* half;
    std::vector<Hit> hits;
  } cases[] = {
      {"whole sphere", {{0, 0, 10}}, {{0, 0, -1}}, up, kPi, kZero,
       {{12, {{0, 0, 1}}}, {8, {{0, 0, -1}}}}},
      {"lower cap from above", {{0, 0, 10}}, {{0, 0, -1}}, down, kPi / 2, kZero,
       {{12, {{0, 0, 1}}}}},
      {"lower cap from below", {{0, 0, -10}}, {{0, 0, 1}}, down, kPi / 2, kZero,
       {{8, {{0, 0, 1}}}}},
      {"lower half space", {{0, 0, 10}}, {{0, 0, -1}}, up, kPi, up, {{12, {{0, 0, 1}}}}},
      {"cap rim counts", {{0, 0, 10}}, {{0, 0, -1}}, side, kPi / 2, kZero,
       {{12, {{0, 0, 1}}}, {8, {{0, 0, -1}}}}},
      {"tangent", {{2, 0, 10}}, {{0, 0, -1}}, up, kPi, kZero, {{10, {{-1, 0, 0}}}}},
      {"miss", {{2.5, 0, 10}}, {{0, 0, -1}}, up, kPi, kZero, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double t[2], out[2][3];
    ExpectHits(Collect(RaySphere(c.p.v, c.d.v, centre, 2, c.axis, c.alpha, c.half, t, out), t, out),
               c.hits);
  }
}

TEST(RaySphere, PoleOfAZeroAngleCapSurvivesRounding) {
  // The pole's direction comes out a hair above unit length here.
  const double centre[3] = {0, 0, 0}, p[3] = {0, 0, 10.1}, d[3] = {0, 0, -0.7};
  const double pole[3] = {0, 0, 1};
  double t[2], out[2][3];
  // With alpha 0 only the pole itself is left, at t = (10.1 - 1.1) / 0.7; the opposite hit at t =
  // 16 is outside the cap. An arc cosine of a value just above 1 would be NaN and lose the pole.
  // The count is asserted because t[0] is unset without a hit.
  ASSERT_EQ(RaySphere(p, d, centre, 1.1, pole, 0, kZero, t, out), 1);
  EXPECT_NEAR(t[0], 9.0 / 0.7, 1e-12);
  EXPECT_NEAR(out[0][2], -1, 1e-12);
}

TEST(RayCylinderSector, QuadricHitsWithinLengthAndAngles) {
  // Axis from the origin up z, length 4, radius 1; angle 0 along +x,
  // positive angles towards -y.
  const double base[3] = {0, 0, 0}, top[3] = {0, 0, 4}, a[3] = {1, 0, 0}, b[3] = {0, 1, 0};
  // Normals point away from the axis unless reverse is set. The curved wall includes both end
  // circles, z = 0 and z = 4, but no end discs, so a ray parallel to the axis hits nothing. In the
  // last case y = -1 lies at angle kPi / 2, the closed end of the range, and is kept, while y = 1
  // at -kPi / 2 is dropped.
  const struct {
    const char* name;
    Vec3 p, d;
    double angle0, angle1;
    unsigned char reverse;
    std::vector<Hit> hits;
  } cases[] = {
      {"across", {{5, 0, 2}}, {{-1, 0, 0}}, -kPi, kPi, 0,
       {{6, {{-1, 0, 0}}}, {4, {{1, 0, 0}}}}},
      {"reversed normals", {{5, 0, 2}}, {{-1, 0, 0}}, -kPi, kPi, 1,
       {{6, {{1, 0, 0}}}, {4, {{-1, 0, 0}}}}},
      {"at the base", {{5, 0, 0}}, {{-1, 0, 0}}, -kPi, kPi, 0,
       {{6, {{-1, 0, 0}}}, {4, {{1, 0, 0}}}}},
      {"at the top", {{5, 0, 4}}, {{-1, 0, 0}}, -kPi, kPi, 0,
       {{6, {{-1, 0, 0}}}, {4, {{1, 0, 0}}}}},
      {"above the top", {{5, 0, 4.001}}, {{-1, 0, 0}}, -kPi, kPi, 0, {}},
      {"along the axis", {{0.5, 0, 10}}, {{0, 0, -1}}, -kPi, kPi, 0, {}},
      {"half towards +x", {{5, 0, 2}}, {{-1, 0, 0}}, -kPi / 2, kPi / 2, 0,
       {{4, {{1, 0, 0}}}}},
      {"quarter towards -y", {{0, 5, 2}}, {{0, -1, 0}}, 0, kPi / 2, 0, {{6, {{0, -1, 0}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double t[2], out[2][3];
    ExpectHits(Collect(RayCylinderSector(c.p.v, c.d.v, base, top, 1, a, c.angle0, c.angle1, b,
                                         c.reverse, t, out),
                       t, out),
               c.hits);
  }
}

TEST(RayCylinderSector, TiltedAxisAndDegenerateFrame) {
  const double base[3] = {0, -1, 0}, top[3] = {0, 2, 0}, a[3] = {0, 0, 1}, b[3] = {1, 0, 0};
  const double p[3] = {0, 0, 10};
  double t[2], out[2][3];
  // The axis runs along y from -1 to 2, so the ray at y = 0 meets the wall of radius 2 at z = -2
  // and z = 2.
  ExpectHits(Collect(RayCylinderSector(p, kDown, base, top, 2, a, -kPi, kPi, b, 0, t, out), t, out),
             {{12, {{0, 0, -1}}}, {8, {{0, 0, 1}}}});
  // With b equal to a the frame has no second direction to measure angles by; with top equal to
  // base, below, the axis has no length.
  EXPECT_EQ(RayCylinderSector(p, kDown, base, top, 2, a, -kPi, kPi, a, 0, t, out), 0);
  EXPECT_EQ(RayCylinderSector(p, kDown, base, base, 2, a, -kPi, kPi, b, 0, t, out), 0);
}

TEST(RayCylinderSector, ReferenceAlongTheAxisGivesTheFlatStrip) {
  // The strip x in [-1, 1], z in [0, 4] in the plane y = 0, a half disc above
  // z = 4 and the half disc above the base cut away.
  const double base[3] = {0, 0, 0}, top[3] = {0, 0, 4}, a[3] = {0, 0, 1}, b[3] = {1, 0, 0};
  const Vec3 n{{0, -1, 0}};
  // The cut at the base is a disc of radius 1: (0.9, 0.5) is about 1.03 from the origin and hits,
  // (0.9, 0.2) about 0.92 and misses. The rounded end reaches z = 5, so 4.5 hits and 5.5 misses.
  const struct {
    double x, z;
    bool hit;
  } cases[] = {
      {0, 2, true},      {0, 3.5, true},    {0, 4, true},    {0, 4.5, true},   {0.9, 0.5, true},
      {0, 0.5, false},   {0.9, 0.2, false}, {0, 5.5, false}, {0, -0.5, false}, {1.5, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    const double p[3] = {c.x, 5, c.z}, d[3] = {0, -1, 0};
    double t[2], out[2][3];
    ExpectHits(Collect(RayCylinderSector(p, d, base, top, 1, a, -kPi, kPi, b, 0, t, out), t, out),
               c.hit ? std::vector<Hit>{{5, n}} : std::vector<Hit>{});
  }
}

TEST(RayConeSector, HitsWithNormalsTowardsTheAxis) {
  // Radius 2 at the origin narrowing to 0 at z = 2; angle 0 along +x,
  // positive towards +y.
  const double base[3] = {0, 0, 0}, top[3] = {0, 0, 2}, a[3] = {1, 0, 0};
  // The side falls at 45 degrees, so a unit normal has two components of this size.
  const double s = std::sqrt(0.5);
  // At z = 1 the radius is 1, giving x = 1 at t = 4 and x = -1 at t = 6. The range from 0 to kPi /
  // 2 keeps only the first, which lies on its lower end. Above the apex the cone's equation has
  // solutions again, on the mirrored half, and the length limit must reject them. For the parallel
  // ray the equation shrinks to 6t - 15 = 0, so t = 2.5.
  const struct {
    const char* name;
    Vec3 p, d;
    double angle0, angle1;
    std::vector<Hit> hits;
  } cases[] = {
      {"across", {{5, 0, 1}}, {{-1, 0, 0}}, -kPi, kPi, {{4, {{-s, 0, -s}}}, {6, {{s, 0, -s}}}}},
      {"half towards +y", {{5, 0, 1}}, {{-1, 0, 0}}, 0, kPi / 2, {{4, {{-s, 0, -s}}}}},
      {"above the apex", {{5, 0, 2.5}}, {{-1, 0, 0}}, -kPi, kPi, {}},
      {"below the base", {{5, 0, -0.5}}, {{-1, 0, 0}}, -kPi, kPi, {}},
      // parallel to the far side's generator: the quadratic term vanishes
      {"parallel to a side", {{-1, 0, -2}}, {{1, 0, 1}}, -kPi, kPi, {{2.5, {{-s, 0, -s}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double t[2], out[2][3];
    ExpectHits(
        Collect(RayConeSector(c.p.v, c.d.v, base, top, 2, 0, a, c.angle0, c.angle1, t, out), t, out),
        c.hits);
  }
  // A reference direction along the axis leaves angle 0 undefined; the cone then gives no hits,
  // where the cylinder gives a flat strip.
  const double p[3] = {5, 0, 1}, d[3] = {-1, 0, 0}, alongAxis[3] = {0, 0, 1};
  double t[2], out[2][3];
  EXPECT_EQ(RayConeSector(p, d, base, top, 2, 0, alongAxis, -kPi, kPi, t, out), 0);
  // Equal radii and a ray along the axis: both the quadratic and linear terms vanish.
  const double onAxis[3] = {0, 0, 5};
  EXPECT_EQ(RayConeSector(onAxis, kDown, base, top, 1, 1, a, -kPi, kPi, t, out), 0);
}

TEST(RayTorusSector, HitsInSolverOrderWithinTheSector) {
  const double centre[3] = {0, 0, 0}, X[3] = {1, 0, 0}, Y[3] = {0, 1, 0}, Z[3] = {0, 0, 1};
  // Here out and in are expected normals along +x and -x, not the output array of the other tests.
  const Vec3 out{{1, 0, 0}}, in{{-1, 0, 0}};
  // u runs around the axis, v around the tube from its outer side. The ray along x meets the
  // surface at x = 3, 1, -1 and -3, that is t = 8, 6, 4 and 2. Normals leave the tube, so at x =
  // -1 the normal points to +x, into the hole. The outer half of v keeps x = 3 and x = -3.
  const struct {
    const char* name;
    Vec3 p, d;
    unsigned char reverse;
    double lowU, highU, lowV, highV;
    std::vector<Hit> hits;
  } cases[] = {
      {"whole torus", {{-5, 0, 0}}, {{1, 0, 0}}, 0, 0, 2 * kPi, -kPi / 2, 3 * kPi / 2,
       {{8, out}, {6, in}, {4, out}, {2, in}}},
      {"reversed", {{-5, 0, 0}}, {{1, 0, 0}}, 1, 0, 2 * kPi, -kPi / 2, 3 * kPi / 2,
       {{8, in}, {6, out}, {4, in}, {2, out}}},
      {"long direction", {{-5, 0, 0}}, {{2, 0, 0}}, 0, 0, 2 * kPi, -kPi / 2, 3 * kPi / 2,
       {{4, out}, {3, in}, {2, out}, {1, in}}},
      {"first quadrant of u", {{-5, 0, 0}}, {{1, 0, 0}}, 0, 0, kPi / 2, -kPi / 2, 3 * kPi / 2,
       {{8, out}, {6, in}}},
      {"outer half of v", {{-5, 0, 0}}, {{1, 0, 0}}, 0, 0, 2 * kPi, -kPi / 2, kPi / 2,
       {{8, out}, {2, in}}},
      {"upper half of v", {{2, 0, 5}}, {{0, 0, -1}}, 0, 0, 2 * kPi, 0, kPi, {{4, {{0, 0, 1}}}}},
      {"through the hole", {{0, 0, 5}}, {{0, 0, -1}}, 0, 0, 2 * kPi, -kPi / 2, 3 * kPi / 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The equation is of fourth degree in t, hence four slots; its roots are compared to 1e-7
    // instead of the default 1e-9.
    double t[4], normal[4][3];
    ExpectHits(Collect(RayTorusSector(c.p.v, c.d.v, centre, X, Y, Z, 2, 1, c.reverse, c.lowU,
                                      c.highU, c.lowV, c.highV, t, normal),
                       t, normal),
               c.hits, 1e-7);
  }
}

TEST(RayTorusSector, FrameOfTheTorusPlacesIt) {
  // Axis along world x, centre (10, 0, 0); u is measured from world y.
  const double centre[3] = {10, 0, 0}, X[3] = {0, 1, 0}, Y[3] = {0, 0, 1}, Z[3] = {1, 0, 0};
  const double p[3] = {10, -5, 0}, d[3] = {0, 1, 0};
  double t[4], normal[4][3];
  const int count =
      RayTorusSector(p, d, centre, X, Y, Z, 2, 1, 0, 0, kPi / 2, -kPi / 2, 3 * kPi / 2, t, normal);
  // The ray crosses at y = 3, 1, -1 and -3; the quarter of u starting at world y keeps the first
  // two.
  ExpectHits(Collect(count, t, normal), {{8, {{0, 1, 0}}}, {6, {{0, -1, 0}}}}, 1e-7);
}

TEST(RayTorusSector, HitsOnTheAxisAndThinTubesAreSkipped) {
  // A spindle torus (R < r) meets its own axis at z = +-sqrt(3): a ray along
  // the axis reaches the surface only there, where the angle about the axis
  // is undefined.
  const double centre[3] = {0, 0, 0}, X[3] = {1, 0, 0}, Y[3] = {0, 1, 0}, Z[3] = {0, 0, 1};
  const double p[3] = {0, 0, 5};
  double roots[4];
  // With z = 5 - t the surface equation on the axis is (t^2 - 10t + 22)^2 = 0, whose coefficients
  // these are. Checking that the solver does find roots shows that the 0 below comes from skipping
  // them, not from their absence.
  ASSERT_GT(SolveQuartic(1, -20, 144, -440, 484, roots[0], roots[1], roots[2], roots[3]), 0);
  double t[4], normal[4][3];
  EXPECT_EQ(RayTorusSector(p, kDown, centre, X, Y, Z, 1, 2, 0, 0, 2 * kPi, -kPi / 2, 3 * kPi / 2,
                           t, normal),
            0);

  const double side[3] = {-5, 0, 0}, along[3] = {1, 0, 0};
  // With a tube radius of 0 the torus is only a circle; the ray passes through it and still gets
  // no hits.
  EXPECT_EQ(RayTorusSector(side, along, centre, X, Y, Z, 2, 0, 0, 0, 2 * kPi, -kPi / 2,
                           3 * kPi / 2, t, normal),
            0);
}
