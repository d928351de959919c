/*
 * Builds boxes, cylinders, cones and spheres and checks the resulting meshes. A round solid takes
 * its number of sides from its radius and a chord height, so the vertex, face and edge counts
 * follow from SegmentCount. Volumes of cylinders and cones are therefore compared with those over
 * inscribed polygons, not true circles. BuildModel gives 1 on success; for parameters it refuses
 * it gives -2 and leaves the model pointer null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/tests/support/geometry_expect.h"
#include "modeller/box.h"
#include "modeller/chord_height.h"
#include "modeller/cone.h"
#include "modeller/cylinder.h"
#include "modeller/segment_count.h"
#include "modeller/sphere.h"
#include "support/model_checks.h"

namespace {

// The area of a regular n-gon inscribed in a circle of radius r.
double PolygonArea(int n, double r) { return 0.5 * n * r * r * std::sin(2 * std::numbers::pi / n); }



}  // namespace

TEST(SegmentCount, FollowsTheChordHeight) {
  // The counts match pi / acos(1 - h / r) with the fraction dropped: radius 1 gives 14.02, so 14.
  // Six is the least, also for a radius that is zero, negative or NaN, or so small that acos has
  // no value. A chord height of zero or less would ask for endless sides and gets kMaxSegments.
  const struct {
    double radius, chordHeight;
    int segments;
  } cases[] = {
      {0.5, 0.025, 9},   {1, 0.025, 14},  {2, 0.025, 19},        {5, 0.025, 31},
      {10, 0.025, 44},   {0.01, 0.025, 6}, {0.0125, 0.025, 6},   {0, 0.025, 6},
      {-1, 0.025, 6},    {1, 0, kMaxSegments}, {1, -1, kMaxSegments},
      {std::numeric_limits<double>::quiet_NaN(), 0.025, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SegmentCount(c.radius, c.chordHeight), c.segments)
        << "r " << c.radius << " h " << c.chordHeight;
  }
}

TEST(Box, BuildsAClosedParallelepiped) {
  // The edge vectors form a left-handed set with determinant 2 * 3 * -4 = -24, yet the faces must
  // point outward and the volume come out as +24.
  const Built box = Build(new Box("Block", Vector3(1, 1, 1), Vector3(2, 0, 0), Vector3(1, 3, 0),
                                  Vector3(0, 0, -4)));
  ASSERT_EQ(box.result, 1);
  EXPECT_EQ(box.model->vertices.GetCount(), 8);
  EXPECT_EQ(box.model->faces.GetCount(), 6);
  EXPECT_EQ(box.model->name, "Block");
  EXPECT_EQ(box.model->solid->model, box.model.get());
  ExpectClosed(*box.model);
  EXPECT_NEAR(EnclosedVolume(*box.model), 24.0, 1e-4);
  EXPECT_EQ(box.model->bbox.zmin, -3);
}

TEST(Cylinder, HasASegmentPerChordAndSmoothSides) {
  const Built cylinder = Build(new Cylinder("Spindle", Vector3(1, 2, 3), 1.0f, 2.0f,
                                            Vector3(2, 0, 0)));
  ASSERT_EQ(cylinder.result, 1);
  const Model& model = *cylinder.model;
  // With n = 14 there are two rings of n vertices, n sides and 2 caps. Each ring has n edges and n
  // more join the rings; only those joining edges are smooth.
  EXPECT_EQ(model.vertices.GetCount(), 28);
  EXPECT_EQ(model.faces.GetCount(), 16);
  EXPECT_EQ(model.edges.GetCount(), 42);
  EXPECT_EQ(SmoothEdges(model), 14);
  ExpectClosed(model);
  ExpectLoopsFollowNormals(model);
  EXPECT_NEAR(EnclosedVolume(model), 2 * PolygonArea(14, 1), 1e-4);
  // Placed along +x from the origin.
  EXPECT_NEAR(model.bbox.xmin, 1, 1e-5);
  EXPECT_NEAR(model.bbox.xmax, 3, 1e-5);
  EXPECT_NEAR(model.bbox.zmax, 4, 1e-5);
  ExpectNear(cylinder.model->solid->GetAxis(), Vector3(1, 0, 0));

  const Built thin = Build(new Cylinder("Pin", Vector3(), 0.01f, 1.0f, Vector3(0, 0, 1)));
  // The minimum of six sides plus two caps.
  EXPECT_EQ(thin.model->faces.GetCount(), 8);
}

TEST(Cone, ApexAndFrustumAreClosedAndBadParametersRefused) {
  const int n = SegmentCount(1, 0.025);
  // Either zero must give a single apex, not a ring of coincident points: n + 1 vertices, n
  // triangles and one base.
  for (const float top : {0.0f, -0.0f}) {
    const Built cone = Build(new Cone("Tip", Vector3(), top, 1.0f, 3.0f, Vector3(0, 0, 1)));
    ASSERT_EQ(cone.result, 1);
    EXPECT_EQ(cone.model->vertices.GetCount(), n + 1);
    EXPECT_EQ(cone.model->faces.GetCount(), n + 1);
    EXPECT_EQ(SmoothEdges(*cone.model), n);
    ExpectClosed(*cone.model);
    // A third of the base area times the height 3 is the base area itself.
    EXPECT_NEAR(EnclosedVolume(*cone.model), PolygonArea(n, 1), 1e-4);
  }

  const Built frustum = Build(new Cone("Nose", Vector3(0, 0, 5), 0.5f, 1.0f, 2.0f,
                                       Vector3(0, 0, -1)));
  ASSERT_EQ(frustum.result, 1);
  ExpectClosed(*frustum.model);
  const double a1 = PolygonArea(n, 1), a2 = PolygonArea(n, 0.5);
  // Both rings have the side count of the larger radius, so the frustum formula h / 3 * (a1 + a2 +
  // sqrt(a1 * a2)) holds for the polygons as well.
  EXPECT_NEAR(EnclosedVolume(*frustum.model), 2.0 / 3 * (a1 + a2 + std::sqrt(a1 * a2)), 1e-4);
  EXPECT_NEAR(frustum.model->bbox.zmin, 3, 1e-5);
  // The placement carries the cone's frame.
  EXPECT_NEAR(frustum.model->solid->placement.m[14], 5, 1e-6);

  // Each row breaks one rule: negative top radius, no base, zero height, negative height, zero
  // axis.
  const struct {
    float top, base, height, axisZ;
  } refused[] = {{-0.5f, 1, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {0, 1, -2, 1}, {0, 1, 1, 0}};
  for (const auto& c : refused) {
    Cone cone("Bad", Vector3(), c.top, c.base, c.height, Vector3(0, 0, c.axisZ));
    Model* model = nullptr;
    EXPECT_EQ(cone.BuildModel(model), -2) << c.top << " " << c.base << " " << c.height;
    EXPECT_EQ(model, nullptr);
  }
}

TEST(Sphere, RingsCountIsEvenWithAnOddHalf) {
  // The count is raised until it is even with an odd half: radius 0.8 gives 12, whose half is 6,
  // so 14 is used, and radius 0.5 gives 9, so 10.
  const struct {
    float radius;
    int segments;
  } cases[] = {{1.0f, 14}, {0.8f, 14}, {0.5f, 10}};
  for (const auto& c : cases) {
    const Built sphere = Build(new Sphere("Ball", Vector3(1, -1, 2), c.radius));
    ASSERT_EQ(sphere.result, 1);
    const Model& model = *sphere.model;
    const int n = c.segments, m = n / 2;
    // There are m rings of n points plus two poles. The m - 1 bands between rings and the two fans
    // at the poles make m + 1 rows of n faces.
    EXPECT_EQ(model.vertices.GetCount(), m * n + 2) << c.radius;
    EXPECT_EQ(model.faces.GetCount(), n * (m + 1)) << c.radius;
    EXPECT_EQ(SmoothEdges(model), model.edges.GetCount());
    ExpectClosed(model);
    ExpectLoopsFollowNormals(model);
    const double ball = 4.0 / 3 * std::numbers::pi * std::pow(c.radius, 3);
    EXPECT_LT(EnclosedVolume(model), ball);
    EXPECT_GT(EnclosedVolume(model), 0.8 * ball);
    EXPECT_NEAR(model.bbox.zmax, 2 + c.radius, 1e-5);
  }
  Sphere flat("Flat", Vector3(), 0.0f);
  Model* model = nullptr;
  EXPECT_EQ(flat.BuildModel(model), -2);
  Cylinder empty("Empty", Vector3(), 1.0f, -0.0f, Vector3(0, 0, 1));
  EXPECT_EQ(empty.BuildModel(model), -2);
  Cylinder pointless("Pointless", Vector3(), 1.0f, 1.0f, Vector3());
  EXPECT_EQ(pointless.BuildModel(model), -2);
  EXPECT_EQ(model, nullptr);
}
