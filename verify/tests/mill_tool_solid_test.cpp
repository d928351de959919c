/*
 * Builds milling cutter solids with NcCreateMillToolSolid and checks them against volumes, face
 * counts and outlines worked out by hand. Build hands a ClCutter to the engine, which writes
 * derived values back into it and returns the cutting part, plus a shank and an outline through
 * pointers. The tests then measure the face lists, compare them with a silhouette revolved as a
 * polygon, and check that faces are mated and oriented. The last tests sweep a part along a
 * vector, close the gap with new side faces and compare the enclosed volume; the part must be
 * restored before its next use or its release.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/mill_tool_solid.h"
#include "engine/profile_segment.h"
#include "engine/toolpath.h"
#include "support/engine_fixture.h"
#include "support/solid_measures.h"
#include "support/tool_checks.h"

namespace {

// The diameter and the height are each stored twice, so a test gives them once. Zeros for e and f
// leave those values to the engine, which writes them back when it builds.
ClCutter Cutter(float d, float r, float e, float f, float a, float b, float h) {
  return ClCutter{d, d, r, e, f, a, b, h, h, 0, 0, 0, kClCutterApt};
}

// The area of the regular polygon of `sides` inscribed in a circle of
// radius 1: a revolved cross-section of radius r has this area times r².
double PolygonFactor(int sides) { return 0.5 * sides * std::sin(2 * std::numbers::pi / sides); }

// Volume of the polygonal revolution of (radius, height) points listed
// from the top down.
double RevolvedVolume(const std::vector<std::pair<double, double>>& points, int sides) {
  double volume = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const auto [r0, y0] = points[i];
    const auto [r1, y1] = points[i + 1];
    // This is the volume of a frustum, with PolygonFactor taken out of the sum. It is exact,
    // because the facets are straight between two heights. For a cylinder of radius 0.5 and height
    // 3 the sum is 3 / 3 * 0.75 = 0.75, and 12 sides have the factor 3, which gives 2.25.
    volume += (y0 - y1) / 3 * (r0 * r0 + r0 * r1 + r1 * r1);
  }
  return volume * PolygonFactor(sides);
}

// A flat copy of one outline piece, so that expected outlines can be written as brace lists.
// Straight pieces are expected with a centre of (0, 0); for arcs the centre is a real point.
struct Segment {
  double x0, y0, x1, y1, cx, cy;
  int type;
};

std::vector<Segment> Outline(const ProfileSegment* chain) {
  std::vector<Segment> segments;
  for (const ProfileSegment* s = chain; s != nullptr; s = s->next)
    segments.push_back({s->start[0], s->start[1], s->end[0], s->end[1], s->centre[0], s->centre[1], s->type});
  return segments;
}

void ExpectOutline(const std::vector<Segment>& actual, const std::vector<Segment>& expected) {
  // The sizes must agree before the loop indexes both vectors. A fatal failure here leaves only
  // this helper, and the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const Segment& a = actual[i];
    const Segment& e = expected[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(a.type, e.type);
    EXPECT_NEAR(a.x0, e.x0, 1e-6);
    EXPECT_NEAR(a.y0, e.y0, 1e-6);
    EXPECT_NEAR(a.x1, e.x1, 1e-6);
    EXPECT_NEAR(a.y1, e.y1, 1e-6);
    EXPECT_NEAR(a.cx, e.cx, 1e-6);
    EXPECT_NEAR(a.cy, e.cy, 1e-6);
  }
}

// The face ring at a height, or none.
SolidFace* FlatFaceAt(SolidFace* solid, float ny) {
  // The search goes by the normal, not by a height: the first face whose normal is exactly (0, ny,
  // 0) is returned. The compares have no tolerance, so a nearly flat cone face does not match.
  for (SolidFace* face = solid; face != nullptr; face = face->next)
    if (face->normal[1] == ny && face->normal[0] == 0 && face->normal[2] == 0) return face;
  return nullptr;
}

// Owns what Build returns. TearDown releases the parts and the outline before the base fixture is
// torn down, so a test that frees one early must set its pointer to null.
class MillToolSolid : public EngineTest {
 protected:
  void TearDown() override {
    FreeSolid(node);
    FreeSolid(shank);
    FreeProfileChain(outline);
    EngineTest::TearDown();
  }

  // The cutter is passed by reference because the engine changes it: E and F are filled in, and H
  // is cut down to the flute length when that is shorter. Tests that want no shank pass a flute
  // length above H.
  void Build(ClCutter& cutter, double fluteLength, int sides = 12) {
    node = NcCreateMillToolSolid(&cutter, fluteLength, sides, &shank, &outline);
  }

  pslist* node = nullptr;
  pslist* shank = nullptr;
  ProfileSegment* outline = nullptr;
};

TEST_F(MillToolSolid, FlatEndMill) {
  ClCutter cutter = Cutter(1, 0, 0, 0, 0, 0, 3);
  Build(cutter, 5);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(shank, nullptr);
  EXPECT_FLOAT_EQ(cutter.E, 0.5f);
  EXPECT_FLOAT_EQ(cutter.F, 0.0f);
  EXPECT_FLOAT_EQ(cutter.H, 3.0f);
  EXPECT_EQ(node->solidType, kNcSolidCutting);
  EXPECT_EQ(node->primitiveType, kNcPrimRevolved);
  const SolidMeasures m = Measure(node->solid);
  EXPECT_EQ(m.faces, 2 + 12);  // top, bottom, one side face per sector
  // The 12-sided section has the area 3 * 0.25 = 0.75, so the height of 3 gives 2.25.
  EXPECT_NEAR(m.volume, PolygonFactor(12) * 0.25 * 3, 1e-5);
  EXPECT_FLOAT_EQ(m.min[1], 0.0f);
  EXPECT_FLOAT_EQ(m.max[1], 3.0f);
  // The top face heads the list, and its ring starts on the x axis at the full radius. The swept
  // tests depend on this placing of the corners.
  SolidFace* top = node->solid;
  EXPECT_EQ(top->normal[1], 1.0f);
  EXPECT_EQ(top->loop->vertex->point[0], 0.5f);
  EXPECT_EQ(top->loop->vertex->point[2], 0.0f);
  SolidFace* bottom = FlatFaceAt(node->solid, -1.0f);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(CountEdgeUses(bottom), 12);
  // The corner is a crease: the side vertices there keep the side's normal.
  SolidFace* side = bottom->next;
  ForEachEdgeUse(side, [](SolidEdgeUse* use) { EXPECT_NEAR(use->vertex->normal[1], 0.0f, 1e-6f); });
  ExpectMatedAndOriented(node->solid, node);
  // The outline runs from the tip outwards, up the side and back to the axis, the opposite way to
  // the points given to RevolvedVolume.
  ExpectOutline(Outline(outline), {{0, 0, 0.5, 0, 0, 0, 1}, {0.5, 0, 0.5, 3, 0, 0, 3}, {0.5, 3, 0, 3, 0, 0, 1}});
}

TEST_F(MillToolSolid, FluteShorterThanTheCutterGivesAShank) {
  ClCutter cutter = Cutter(1, 0, 0, 0, 0, 0, 3);
  Build(cutter, 2);
  ASSERT_NE(node, nullptr);
  ASSERT_NE(shank, nullptr);
  // The cutting part ends at the flute length of 2, and the shank takes over the remaining height
  // from 2 to 3.
  EXPECT_FLOAT_EQ(cutter.H, 2.0f);
  const SolidMeasures cutting = Measure(node->solid);
  EXPECT_FLOAT_EQ(cutting.max[1], 2.0f);
  EXPECT_EQ(shank->solidType, kNcSolidAboveFlute);
  EXPECT_EQ(shank->primitiveType, kNcPrimRevolved);
  std::vector<std::pair<float, float>> profile;
  // The primitive of a revolved part is its profile, a list of edge uses whose vertices hold the
  // radius in x and the height in y.
  for (auto* p = static_cast<SolidEdgeUse*>(shank->primitive); p != nullptr; p = p->next)
    profile.emplace_back(p->vertex->point[0], p->vertex->point[1]);
  EXPECT_EQ(profile, (std::vector<std::pair<float, float>>{{0, 2}, {0.5f, 2}, {0.5f, 3}, {0, 3}}));
  const SolidMeasures above = Measure(shank->solid);
  EXPECT_FLOAT_EQ(above.min[1], 2.0f);
  EXPECT_FLOAT_EQ(above.max[1], 3.0f);
  EXPECT_NEAR(above.max[0], 0.5f, 1e-6f);
  // The bounds leave the number of sides open. An inscribed polygon stays below the circle's
  // 0.785, and even 12 sides give 0.75, just above the lower bound of 0.746.
  EXPECT_GT(above.volume, 0.95 * std::numbers::pi * 0.25);
  EXPECT_LT(above.volume, std::numbers::pi * 0.25);
  ExpectMatedAndOriented(shank->solid, shank);
}

TEST_F(MillToolSolid, BallEndMill) {
  ClCutter cutter = Cutter(1, 0.5f, 0, 0, 0, 0, 3);
  Build(cutter, 5);
  ASSERT_NE(node, nullptr);
  EXPECT_FLOAT_EQ(cutter.E, 0.0f);
  EXPECT_FLOAT_EQ(cutter.F, 0.5f);
  EXPECT_EQ(FlatFaceAt(node->solid, -1.0f), nullptr);
  // 12 sides: the quarter arc takes 3 steps below the side, the last one
  // ends on the axis in triangles.
  const SolidMeasures m = Measure(node->solid);
  // One top face, then four faces per sector: the straight side and three arc steps, 49 in all.
  EXPECT_EQ(m.faces, 1 + 12 * 4);
  int triangles = 0;
  for (SolidFace* face = node->solid; face != nullptr; face = face->next) triangles += CountEdgeUses(face) == 3;
  EXPECT_EQ(triangles, 12);
  std::vector<std::pair<double, double>> silhouette{{0.5, 3}};
  // The angle runs down from the side to the tip in steps of 30 degrees: k = 0 gives (0.5, 0.5),
  // where the side ends, and k = 3 gives (0, 0) on the axis.
  for (int k = 0; k <= 3; ++k) {
    const double t = k * std::numbers::pi / 6;
    silhouette.emplace_back(0.5 * std::cos(t), 0.5 - 0.5 * std::sin(t));
  }
  EXPECT_NEAR(EnclosedVolume(node->solid), RevolvedVolume(silhouette, 12), 1e-5);
  EXPECT_FLOAT_EQ(m.min[1], 0.0f);
  ExpectMatedAndOriented(node->solid, node);
  ExpectOutline(Outline(outline), {{0, 0, 0.5, 0.5, 0, 0.5, 5}, {0.5, 0.5, 0.5, 3, 0, 0, 3}, {0.5, 3, 0, 3, 0, 0, 1}});
}

TEST_F(MillToolSolid, BullNoseMill) {
  ClCutter cutter = Cutter(1, 0.2f, 0, 0, 0, 0, 2);
  Build(cutter, 5, 8);
  ASSERT_NE(node, nullptr);
  // The corner centre lies one corner radius inside the side: 0.5 - 0.2 = 0.3. That is also the
  // radius of the flat bottom checked below.
  EXPECT_NEAR(cutter.E, 0.3f, 1e-6f);
  EXPECT_NEAR(cutter.F, 0.2f, 1e-6f);
  SolidFace* bottom = FlatFaceAt(node->solid, -1.0f);
  ASSERT_NE(bottom, nullptr);
  EXPECT_NEAR(bottom->loop->vertex->point[0], 0.3f, 1e-6f);
  // 8 sides: the quarter arc takes 2 steps.
  std::vector<std::pair<double, double>> silhouette{{0.5, 2}};
  for (int k = 0; k <= 2; ++k) {
    const double t = k * std::numbers::pi / 4;
    silhouette.emplace_back(0.3 + 0.2 * std::cos(t), 0.2 - 0.2 * std::sin(t));
  }
  const SolidMeasures m = Measure(node->solid);
  // Top and bottom, then a side face and two arc steps for each of the 8 sectors: 26 faces.
  EXPECT_EQ(m.faces, 2 + 8 * 3);
  EXPECT_NEAR(EnclosedVolume(node->solid), RevolvedVolume(silhouette, 8), 1e-5);
  ExpectMatedAndOriented(node->solid, node);
  ExpectOutline(Outline(outline), {{0, 0, 0.3, 0, 0, 0, 1},
                                   {0.3, 0, 0.5, 0.2, 0.3, 0.2, 7},
                                   {0.5, 0.2, 0.5, 2, 0, 0, 3},
                                   {0.5, 2, 0, 2, 0, 0, 1}});
}

TEST_F(MillToolSolid, PointedAndTaperedCutters) {
  struct Case {
    float d, a, b, h;
  };
  // A drill point of 45 degrees, and a side taper of 10 degrees.
  for (const Case& c : {Case{1, 45, 0, 3}, Case{1, 0, 10, 2}, Case{1, 30, -5, 2}}) {
    SCOPED_TRACE(c.a);
    ClCutter cutter = Cutter(c.d, 0, 0, 0, c.a, c.b, c.h);
    Build(cutter, 10);
    ASSERT_NE(node, nullptr);
    const double a = c.a * std::numbers::pi / 180, b = c.b * std::numbers::pi / 180;
    const double tip = std::tan(a) * c.d / 2;  // the side begins this high
    // A positive B widens the cutter upwards and a negative one narrows it. For A = 30 and B = -5
    // the side starts at 0.289 and the top radius is 0.5 - 1.711 * 0.0875 = 0.350.
    const double top = (c.h - tip) * std::tan(b) + c.d / 2;
    std::vector<std::pair<double, double>> silhouette{{top, c.h}, {c.d / 2, tip}, {0, 0}};
    // With A = 0 the last two silhouette points have the same height, so that piece adds nothing
    // and the same formula serves flat bottoms.
    EXPECT_NEAR(EnclosedVolume(node->solid), RevolvedVolume(silhouette, 12), 1e-4);
    EXPECT_EQ(FlatFaceAt(node->solid, -1.0f) != nullptr, c.a == 0);
    ExpectMatedAndOriented(node->solid, node);
    // The next pass overwrites node, so this part is released now. Clearing the pointer keeps
    // TearDown from freeing it a second time if a later Build is not reached.
    FreeSolid(node);
    node = nullptr;
  }
}

TEST_F(MillToolSolid, BallLargerThanTheDiameterIsNotStandard) {
  ClCutter cutter = Cutter(1, 0.6f, 0, 0, 0, 0, 2);
  Build(cutter, 5);
  ASSERT_NE(node, nullptr);
  EXPECT_FLOAT_EQ(cutter.F, 0.6f);
  EXPECT_FLOAT_EQ(cutter.E, 0.0f);
  // The arc stops where its radius reaches D / 2: sin(span) = 0.5 / 0.6. The side therefore starts
  // at 0.6 - 0.6 * cos(span), about 0.268, instead of at the height of the ball's centre.
  const double span = std::asin(1 / 1.2);
  const SolidMeasures m = Measure(node->solid);
  EXPECT_NEAR(m.max[0], 0.5f, 1e-6f);
  EXPECT_NEAR(m.min[1], 0.0f, 1e-6f);
  ExpectMatedAndOriented(node->solid, node);
  ASSERT_FALSE(outline == nullptr);
  EXPECT_EQ(outline->type, 5);
  EXPECT_NEAR(outline->end[1], 0.6 - 0.6 * std::cos(span), 1e-6);
  EXPECT_NEAR(outline->centre[1], 0.6, 1e-6);
}

TEST_F(MillToolSolid, NoSidesMeansTwelve) {
  ClCutter cutter = Cutter(1, 0, 0, 0, 0, 0, 1);
  Build(cutter, 5, 0);
  ASSERT_NE(node, nullptr);
  // The first face is the top ring, which has one edge per side.
  EXPECT_EQ(CountEdgeUses(node->solid), 12);
}

TEST_F(MillToolSolid, BadParametersAreLoggedAndBuildNothing) {
  struct Case {
    ClCutter cutter;
    std::vector<std::string> lines;
  };
  // The parameter line shows the values after derivation: the first case passes E = 0 and logs
  // E=0.5, which is D / 2 - R. A line follows for each limit that is broken, so the second case
  // logs two.
  const Case cases[] = {
      {Cutter(1, 0, 0, 0, 0, -90, 3),
       {"Bad cutter parameter(s):", "  D=1, R=0, E=0.5, F=0, A=0, B=-90, H=3",
        "  B must be greater than -90.0 and less than 90.0"}},
      {Cutter(0, 0, 0, 0, 0, 0, 0),
       {"Bad cutter parameter(s):", "  D=0, R=0, E=0, F=0, A=0, B=0, H=0", "  D must be greater than 0.0",
        "  H must be greater than 0.0"}},
      {Cutter(1, 0.6f, 0.1f, 0, 0, 0, 2),
       {"Bad non-standard cutter parameter(s):", "  D=1, R=0.6, E=0.1, F=0.6, A=0, B=0, H=2",
        "  E must be exactly 0.0"}},
  };
  for (const Case& c : cases) {
    ClCutter cutter = c.cutter;
    // The log is cleared between cases, because the comparison below takes the whole log and would
    // also find the lines of the case before.
    std::remove(logPath.c_str());
    CloseLogFile();
    // A rejected cutter must leave the outline pointer as it was, while node and shank must be
    // null.
    ProfileSegment* kept = outline;
    Build(cutter, 5);
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(shank, nullptr);
    EXPECT_EQ(outline, kept);
    EXPECT_EQ(LogLines(), c.lines);
  }
  // The log is not cleared here, so only its last line is compared. A = 90 is outside the range
  // because the tip height, tan(A) * D / 2, has no finite value there.
  ClCutter steep = Cutter(1, 0, 0, 0, 90, 0, 3);
  Build(steep, 5);
  EXPECT_EQ(node, nullptr);
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(lines.back(), "  A must be greater than or equal to 0.0 and less than 90.0");
}

TEST_F(MillToolSolid, OutOfMemoryFreesWhatWasMade) {
  // Each pass allows one allocation more than the last, so the failure moves through the build
  // step by step until a pass succeeds. The flute of 2 on a height of 3 brings the shank's
  // allocations into the range too.
  for (long budget = 0;; ++budget) {
    ClCutter cutter = Cutter(1, 0.2f, 0, 0, 0, 0, 3);
    NcSetAllocationBudget(budget);
    Build(cutter, 2, 6);
    // The limit is lifted before the checks, which need memory themselves.
    NcSetAllocationBudget(-1);
    if (node != nullptr) {
      EXPECT_NE(shank, nullptr);
      break;
    }
    // A failed build hands out neither part, even when the cutting part was finished before memory
    // ran out.
    EXPECT_EQ(shank, nullptr);
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().find("ut of memory") != std::string::npos || lines.back().empty()) << lines.back();
    // Ends the loop if no budget ever lets the build succeed.
    ASSERT_LT(budget, 10000);
  }
}

// Sweeps a tool part along t the way the fixed-axis cut does: the front
// faces move by t and each silhouette edge between a front face e and a
// back face (e's mate m) gets the side face M1 M2 U2 U1, from e's moved
// vertex and the one before it to the unmoved vertices after m and at m.
// The side faces go in front of the part's faces; returns the new head.
SolidFace* SweepLikeTheCut(SolidFace* part, const float t[3]) {
  const float length = Length(t);
  // This pass must finish before side faces are made, since they depend on the facing of both
  // neighbours. Moving points per edge use is right only while faces do not share vertices; the
  // checks on the corners below would show a point moved twice or not at all.
  for (SolidFace* face = part; face != nullptr; face = face->next) {
    face->facing = (face->normal[0] * t[0] + face->normal[1] * t[1] + face->normal[2] * t[2]) / length;
    if (face->facing > 0)
      ForEachEdgeUse(face, [t](SolidEdgeUse* use) {
        for (int i = 0; i < 3; ++i) use->vertex->point[i] += t[i];
      });
  }
  SolidFace* head = part;
  for (SolidFace* face = part; face != nullptr; face = face->next) {
    // Faces parallel to the motion count as back faces and stay put. When the cube moves by (0, 3,
    // 0), only its top moves and four side faces join it to the old rim.
    if (face->facing <= 0) continue;
    ForEachEdgeUse(face, [&](SolidEdgeUse* e) {
      SolidEdgeUse* m = e->mate;
      if (m->face->facing > 0) return;
      const SolidVertex* corners[4] = {e->vertex, e->previous->vertex, m->next->vertex, m->vertex};
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(corners[0]->point[i] - corners[3]->point[i], t[i], 1e-5f);
        EXPECT_NEAR(corners[1]->point[i] - corners[2]->point[i], t[i], 1e-5f);
      }
      SolidFace* side = NcNewFace(0, 0, 0);
      for (const SolidVertex* v : corners) NcAppendVertex(side, v->point[0], v->point[1], v->point[2], 0, 0, 0);
      const std::array<double, 3> n = NewellNormal(side);
      const double size = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      for (int i = 0; i < 3; ++i) side->normal[i] = static_cast<float>(n[i] / size);
      // Facing is otherwise a cosine and cannot pass 1, so 2 marks the added faces for
      // RestoreAfterSweep.
      side->facing = 2.0f;
      side->next = head;
      head = side;
    });
  }
  return head;
}

void RestoreAfterSweep(SolidFace* head, const float t[3]) {
  while (head != nullptr && head->facing == 2.0f) {
    SolidFace* next = head->next;
    // Detaching the face first keeps FreeFaceList from running on into the rest of the list.
    head->next = nullptr;
    FreeFaceList(head);
    head = next;
  }
  // The facing values left by the sweep pick out the same faces again, so t must be the vector
  // used there.
  for (SolidFace* face = head; face != nullptr; face = face->next)
    if (face->facing > 0)
      ForEachEdgeUse(face, [t](SolidEdgeUse* use) {
        for (int i = 0; i < 3; ++i) use->vertex->point[i] -= t[i];
      });
}

TEST_F(MillToolSolid, SweptCubeClosesWithItsSideFaces) {
  // Four sides of a flat cutter of diameter sqrt(2) and height 1: a unit cube.
  ClCutter cutter = Cutter(static_cast<float>(std::numbers::sqrt2), 0, 0, 0, 0, 0, 1);
  Build(cutter, 5, 4);
  ASSERT_NE(node, nullptr);
  EXPECT_NEAR(EnclosedVolume(node->solid), 1.0, 1e-6);
  struct Case {
    float t[3];
    double crossSection;  // the cube's shadow across the motion
  };
  // The corners lie on the x and z axes, so motion along either axis sees the square's diagonal:
  // sqrt(2) wide and 1 high. Along y the shadow is the unit square, and a move of 3 gives 1 + 3 =
  // 4.
  for (const Case& c : {Case{{2, 0, 0}, std::numbers::sqrt2}, Case{{0, 3, 0}, 1.0}, Case{{0, -3, 0}, 1.0},
                        Case{{0, 0, -1}, std::numbers::sqrt2}}) {
    SolidFace* swept = SweepLikeTheCut(node->solid, c.t);
    EXPECT_NEAR(EnclosedVolume(swept), 1.0 + c.crossSection * Length(c.t), 1e-5);
    // The next case sweeps the same solid, so the added faces must go and the moved points must
    // return.
    RestoreAfterSweep(swept, c.t);
  }
  EXPECT_NEAR(EnclosedVolume(node->solid), 1.0, 1e-6);
}

TEST_F(MillToolSolid, SweptBallEndMillClosesWithItsSideFaces) {
  ClCutter cutter = Cutter(1, 0.5f, 0, 0, 0, 0, 2);
  Build(cutter, 5);
  ASSERT_NE(node, nullptr);
  std::vector<std::pair<double, double>> silhouette{{0.5, 2}};
  for (int k = 0; k <= 3; ++k) {
    const double t = k * std::numbers::pi / 6;
    silhouette.emplace_back(0.5 * std::cos(t), 0.5 - 0.5 * std::sin(t));
  }
  // Across a motion along x the shadow is 2 r(y) wide at every height.
  double shadow = 0;
  // Each band is a trapezoid: its height times the mean width, which is r0 + r1. The straight side
  // gives 1.5 * 1 = 1.5. The full width of 2 r holds because 12 sides put corners on the z axis as
  // well.
  for (std::size_t i = 0; i + 1 < silhouette.size(); ++i)
    shadow += (silhouette[i].second - silhouette[i + 1].second) * (silhouette[i].first + silhouette[i + 1].first);
  const float t[3] = {1.5f, 0, 0};
  SolidFace* swept = SweepLikeTheCut(node->solid, t);
  EXPECT_NEAR(EnclosedVolume(swept), RevolvedVolume(silhouette, 12) + 1.5 * shadow, 1e-4);
  // The node still points at its own first face, so TearDown would not reach the side faces placed
  // in front of it.
  RestoreAfterSweep(swept, t);
}

}  // namespace
