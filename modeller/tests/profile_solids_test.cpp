/*
 * Builds solids by sweeping a profile along a direction or revolving it round an axis, and checks
 * the meshes, the refusals and the text they write. A profile is a CurveList of heap-allocated
 * lines and arcs that a solid receives by address: it must outlive the build, can serve several
 * solids, and is emptied by the test through DeleteAll. Profiles to be revolved are drawn in the
 * xy plane with y as their axis. BuildModel returns 1, or a negative code with the model pointer
 * left null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/tests/support/geometry_expect.h"
#include "modeller/arc.h"
#include "modeller/curve_list.h"
#include "modeller/line.h"
#include "modeller/revolve_solid.h"
#include "modeller/segment_count.h"
#include "modeller/sweep_solid.h"
#include "support/model_checks.h"

namespace {

// A chain of lines through the points, the last back to the first when
// closed.
void Chain(CurveList& list, std::initializer_list<Vector3> points, bool closed) {
  const std::vector<Vector3> p(points);
  // Comparing i + 1 avoids the unsigned wrap that size() - 1 would give for an empty list. Four
  // points give three lines here, and closing adds the fourth.
  for (size_t i = 0; i + 1 < p.size(); ++i) list.Add(new Line(Line::FromPoints(p[i], p[i + 1])));
  if (closed) list.Add(new Line(Line::FromPoints(p.back(), p.front())));
}



// The polygon is n triangles with two sides r and the angle 2 pi / n between them; n = 4 and r = 1
// give 2.
double PolygonArea(int n, double r) { return 0.5 * n * r * r * std::sin(2 * std::numbers::pi / n); }

}  // namespace

TEST(SweepSolid, SquareProfileMakesAClosedPrismEitherWayRound) {
  // The direction of the profile would decide which way the side faces point, so both orders must
  // give outward faces and a volume of 1 * 1 * 2.
  for (const bool clockwise : {false, true}) {
    CurveList square(4);
    if (clockwise) {
      Chain(square, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, true);
    } else {
      Chain(square, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
    }
    const Built prism = Build(new SweepSolid("Prism", &square, 2.0f, Vector3(0, 0, 1),
                                             Vector3(), Vector3(0, 0, 1)));
    ASSERT_EQ(prism.result, 1);
    // Building the solid marks the caller's list as closed.
    EXPECT_EQ(square.closed, 1);
    EXPECT_EQ(prism.model->vertices.GetCount(), 8);
    EXPECT_EQ(prism.model->faces.GetCount(), 6);
    EXPECT_EQ(SmoothEdges(*prism.model), 0);
    ExpectClosed(*prism.model);
    ExpectLoopsFollowNormals(*prism.model);
    EXPECT_NEAR(EnclosedVolume(*prism.model), 2.0, 1e-5) << clockwise;
    square.DeleteAll();
  }
}

TEST(SweepSolid, RoundProfileSmoothsItsSidesAndFollowsTheAxis) {
  CurveList disc(2);
  disc.Add(new Arc(Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(), Vector3(0, 0, 1)));
  disc.Add(new Arc(Vector3(-1, 0, 0), Vector3(1, 0, 0), Vector3(), Vector3(0, 0, 1)));
  const Built rod = Build(new SweepSolid("Rod", &disc, 3.0f, Vector3(0, 0, 1), Vector3(5, 0, 0),
                                         Vector3(1, 0, 0)));
  ASSERT_EQ(rod.result, 1);
  // The ring size is taken from the mesh, because it depends on how the two half circles are
  // divided. The smooth edges then include the two where the arcs meet.
  const int n = rod.model->vertices.GetCount() / 2;
  EXPECT_EQ(SmoothEdges(*rod.model), n);
  ExpectClosed(*rod.model);
  EXPECT_NEAR(EnclosedVolume(*rod.model), 3 * PolygonArea(n, 1), 1e-4);
  // The profile's normal is turned from z to x, so the rod runs from 5 to 5 + 3.
  EXPECT_NEAR(rod.model->bbox.xmin, 5, 1e-5);
  EXPECT_NEAR(rod.model->bbox.xmax, 8, 1e-5);
  disc.DeleteAll();
}

TEST(SweepSolid, RefusesAnEmptyProfileOrLength) {
  CurveList square(4), empty(1);
  Chain(square, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true);
  // The profile is a good one here, so the length alone causes the refusal.
  for (const float length : {0.0f, -1.0f}) {
    SweepSolid solid("Flat", &square, length, Vector3(0, 0, 1), Vector3(), Vector3(0, 0, 1));
    Model* model = nullptr;
    EXPECT_EQ(solid.BuildModel(model), -2);
    EXPECT_EQ(model, nullptr);
  }
  SweepSolid none("None", &empty, 1.0f, Vector3(0, 0, 1), Vector3(), Vector3(0, 0, 1));
  // The zero vector stands where the other solids pass (0, 0, 1), and it gives no direction to
  // work with.
  SweepSolid still("Still", &square, 1.0f, Vector3(), Vector3(), Vector3(0, 0, 1));
  Model* model = nullptr;
  EXPECT_EQ(none.BuildModel(model), -2);
  EXPECT_EQ(still.BuildModel(model), -2);
  EXPECT_EQ(model, nullptr);
  square.DeleteAll();
}

TEST(RevolveSolid, ClosedCylinderProfileEitherWayUp) {
  const int n = SegmentCount(1, 0.025);
  for (const bool upward : {false, true}) {
    CurveList profile(3);
    if (upward) {
      Chain(profile, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}}, false);
    } else {
      Chain(profile, {{0, 2, 0}, {1, 2, 0}, {1, 0, 0}, {0, 0, 0}}, false);
    }
    const Built cylinder = Build(new RevolveSolid("Tool", Vector3(), 1.0f, Vector3(0, 1, 0),
                                                  &profile));
    ASSERT_EQ(cylinder.result, 1);
    // The two profile ends lie on the axis and become one vertex each, while the two corners
    // become rings of n.
    EXPECT_EQ(cylinder.model->vertices.GetCount(), 2 * n + 2);
    // Two end fans and one side band have n faces each. The smooth edges are the n spokes of each
    // fan and the n uprights; the rims stay sharp.
    EXPECT_EQ(cylinder.model->faces.GetCount(), 3 * n);
    EXPECT_EQ(SmoothEdges(*cylinder.model), 3 * n);
    ExpectClosed(*cylinder.model);
    ExpectLoopsFollowNormals(*cylinder.model);
    EXPECT_NEAR(EnclosedVolume(*cylinder.model), 2 * PolygonArea(n, 1), 1e-4) << upward;
    EXPECT_NEAR(cylinder.model->bbox.ymax, 2, 1e-6);
    profile.DeleteAll();
  }
}

TEST(RevolveSolid, HemisphereVolumeAndAxisPlacement) {
  // A quarter circle from the pole down to the equator, then in to the axis.
  CurveList profile(2);
  profile.Add(new Arc(Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(), Vector3(0, 0, -1)));
  profile.Add(new Line(Line::FromPoints(Vector3(1, 0, 0), Vector3(0, 0, 0))));
  const struct {
    Vector3 axis;
    float top;  // where the pole lands on z
  } cases[] = {{{0, 0, -1}, 1}, {{0, 0, 1}, -1}};
  for (const auto& c : cases) {
    const Built dome = Build(new RevolveSolid("Dome", Vector3(0, 0, 0), 1.0f, c.axis, &profile));
    ASSERT_EQ(dome.result, 1);
    ExpectClosed(*dome.model);
    const double volume = EnclosedVolume(*dome.model);
    // Flat facets inside the true surface lose a little volume, so the mesh must hold between 90
    // and 100 percent of the half ball's 2/3 pi.
    EXPECT_GT(volume, 0.9 * 2.0 / 3 * std::numbers::pi);
    EXPECT_LT(volume, 2.0 / 3 * std::numbers::pi);
    EXPECT_NEAR(c.top > 0 ? dome.model->bbox.zmax : dome.model->bbox.zmin, c.top, 1e-5);
  }

  // Any other axis takes the profile's axis along it.
  const Built tilted = Build(new RevolveSolid("Dome", Vector3(0, 0, 3), 1.0f, Vector3(1, 0, 0),
                                              &profile));
  ASSERT_EQ(tilted.result, 1);
  // The dome now rises from x = 0 to its pole at x = 1, and its rim of radius 1 round z = 3
  // reaches down to 2.
  EXPECT_NEAR(tilted.model->bbox.xmax, 1, 1e-5);
  EXPECT_NEAR(tilted.model->bbox.xmin, 0, 1e-5);
  EXPECT_NEAR(tilted.model->bbox.zmin, 2, 1e-5);
  // Faces turned inward would make this volume negative.
  EXPECT_GT(EnclosedVolume(*tilted.model), 0);
  profile.DeleteAll();
}

TEST(RevolveSolid, DiscThinProfileAndBadInput) {
  CurveList disc(1);
  Chain(disc, {{0, 0, 0}, {1, 0, 0}}, false);
  const Built flat = Build(new RevolveSolid("Disc", Vector3(), 1.0f, Vector3(0, 1, 0), &disc));
  ASSERT_EQ(flat.result, 1);
  // One centre and a ring of 14 points; the faces are 14 triangles from the centre and one more.
  EXPECT_EQ(flat.model->vertices.GetCount(), 15);
  EXPECT_EQ(flat.model->faces.GetCount(), 15);
  disc.DeleteAll();

  // A narrow profile still gets six points a ring.
  CurveList pin(3);
  Chain(pin, {{0, 1, 0}, {0.1f, 1, 0}, {0.1f, 0, 0}, {0, 0, 0}}, false);
  const Built thin = Build(new RevolveSolid("Pin", Vector3(), 1.0f, Vector3(0, 1, 0), &pin));
  // Radius 0.1 gives only 4 segments by the chord height, so the minimum applies: two rings of 6
  // and two points on the axis.
  EXPECT_EQ(thin.model->vertices.GetCount(), 14);

  // The profile has just been built successfully, so only the -1.0f can cause the refusal.
  RevolveSolid negative("Bad", Vector3(), -1.0f, Vector3(0, 1, 0), &pin);
  CurveList empty(1);
  RevolveSolid none("None", Vector3(), 1.0f, Vector3(0, 1, 0), &empty);
  CurveList point(1);
  point.Add(new Line(Line::FromPoints(Vector3(1, 1, 0), Vector3(1, 1, 0))));
  RevolveSolid degenerate("Point", Vector3(), 1.0f, Vector3(0, 1, 0), &point);
  Model* model = nullptr;
  EXPECT_EQ(negative.BuildModel(model), -2);
  EXPECT_EQ(none.BuildModel(model), -2);
  // A line of zero length is not refused as a bad parameter; the build itself fails, hence -1 and
  // not -2.
  EXPECT_EQ(degenerate.BuildModel(model), -1);
  EXPECT_EQ(model, nullptr);
  pin.DeleteAll();
  point.DeleteAll();
}

TEST(ProfileSolids, StatementsNameTheProfileFile) {
  // Writing a statement does not need the curves, so an empty profile will do.
  CurveList profile(1);
  SweepSolid slide("Slide", &profile, 2.5f, Vector3(0, 0, 1), Vector3(), Vector3(0, 0, 1));
  slide.profileName = "slide.prf";
  // The sweep writes its length and the file name, and the name must be set by hand because the
  // list was not read from a file.
  EXPECT_EQ(CaptureDump([&](std::FILE* f) { slide.WriteStatement(f); }),
            "\tSlide = SweepSolid(2.5,slide.prf)\n");
  RevolveSolid tool("Tool", Vector3(), 1.0f, Vector3(0, 1, 0), &profile);
  tool.profileName = "tool.prf";
  Matrix4 move;
  move.Translate(1, 2, 3);
  // The move is written as a second line after the solid's own; the sweep above was not
  // transformed and has none.
  tool.Transform(move);
  EXPECT_EQ(CaptureDump([&](std::FILE* f) { tool.WriteStatement(f); }),
            "\tTool = RevolveSolid(tool.prf)\n\tTranslate(Tool, 1, 2, 3)\n");
  EXPECT_EQ(CaptureDump([&](std::FILE* f) { tool.Dump(f, 0); }),
            "Rev Model Dump\nName: Tool\n\nEnd of record\n");
}
