#include "engine/revolved_solids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/profile_segment.h"
#include "engine/solid_builder.h"
#include "support/engine_fixture.h"
#include "support/solid_measures.h"
#include "support/tool_checks.h"

namespace {

struct SegmentSpec {
  double x0, y0, x1, y1;
  std::uint16_t type;
  double cx = 0, cy = 0;
};

class RevolvedSolids : public EngineTest {
 protected:
  void TearDown() override {
    FreeProfileNodes(profiles);
    while (pieces != nullptr) {
      pslist* next = pieces->next;
      FreeSolid(pieces);
      pieces = next;
    }
    EngineTest::TearDown();
  }

  // Adds one profile node holding the segments.
  void AddProfile(const std::vector<SegmentSpec>& specs) {
    auto* node = NcAllocZeroed<ProfileNode>();
    ProfileSegment** slot = &node->first;
    for (const SegmentSpec& s : specs) {
      auto* segment = NcAllocZeroed<ProfileSegment>();
      *segment = ProfileSegment{nullptr, nullptr, {s.x0, s.y0}, {s.x1, s.y1}, {s.cx, s.cy}, s.type, 0, 0};
      *slot = segment;
      slot = &segment->next;
    }
    ProfileNode** tail = &profiles;
    while (*tail != nullptr) tail = &(*tail)->next;
    *tail = node;
  }

  ProfileNode* profiles = nullptr;
  pslist* pieces = nullptr;
};

const std::vector<SegmentSpec> kUnitSquare = {
    {0, 0, 1, 0, 2}, {1, 0, 1, 1, 2}, {1, 1, 0, 1, 2}, {0, 1, 0, 0, 2}};

std::vector<SegmentSpec> Reversed(std::vector<SegmentSpec> specs) {
  std::vector<SegmentSpec> reversed;
  for (auto it = specs.rbegin(); it != specs.rend(); ++it)
    reversed.push_back({it->x1, it->y1, it->x0, it->y0, it->type, it->cx, it->cy});
  return reversed;
}

// Four quarter arcs round the origin, as a circle insert's outline.
std::vector<SegmentSpec> Circle(double r) {
  return {{0, -r, r, 0, 7}, {r, 0, 0, r, 7}, {0, r, -r, 0, 7}, {-r, 0, 0, -r, 7}};
}

TEST_F(RevolvedSolids, PrismsLieBetweenTheLowerAndUpperHeights) {
  AddProfile(kUnitSquare);
  AddProfile(Reversed(kUnitSquare));  // clockwise: still an outward solid
  ASSERT_TRUE(MakeRevolvedSolid(profiles, -0.1, 0.1, kNcSolidCutting, &pieces));
  int count = 0;
  for (pslist* node = pieces; node != nullptr; node = node->next, ++count) {
    EXPECT_EQ(node->solidType, kNcSolidCutting);
    EXPECT_EQ(node->primitiveType, kNcPrimProfile);
    EXPECT_EQ(node->primitive, nullptr);
    const SolidMeasures m = Measure(node->solid);
    EXPECT_EQ(m.faces, 6);
    EXPECT_NEAR(EnclosedVolume(node->solid), 0.2, 1e-6);
    EXPECT_FLOAT_EQ(m.min[1], -0.1f);
    EXPECT_FLOAT_EQ(m.max[1], 0.1f);
    // A profile point (x, y) lies at local (y, height, x).
    EXPECT_FLOAT_EQ(m.max[0], 1.0f);
    EXPECT_FLOAT_EQ(m.max[2], 1.0f);
    EXPECT_EQ(node->solid->normal[1], 1.0f);
    EXPECT_EQ(node->solid->next->normal[1], -1.0f);
    ExpectMatedAndOriented(node->solid, node);
  }
  EXPECT_EQ(count, 2);
}

TEST_F(RevolvedSolids, ArcsFollowTheTurningTolerance) {
  struct Case {
    double radius;
    int ringPoints;
  };
  // 2 acos(1 - 0.002 / 0.25) is 0.2531: each quarter takes 7 pieces. A
  // radius at or below the tolerance takes none between the ends.
  for (const Case& c : {Case{0.25, 4 * 7}, Case{0.001, 4}, Case{0.002, 4}}) {
    FreeProfileNodes(profiles);
    profiles = nullptr;
    AddProfile(Circle(c.radius));
    ASSERT_TRUE(MakeRevolvedSolid(profiles, -0.1, 0.1, kNcSolidCutting, &pieces));
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(CountEdgeUses(pieces->solid), c.ringPoints);
    for (SolidFace* face = pieces->solid; face != nullptr; face = face->next)
      ForEachEdgeUse(face, [](SolidEdgeUse* use) {
        for (float value : use->vertex->point) EXPECT_TRUE(std::isfinite(value));
      });
    const double area = 0.5 * c.ringPoints * c.radius * c.radius * std::sin(2 * std::numbers::pi / c.ringPoints);
    EXPECT_NEAR(EnclosedVolume(pieces->solid), area * 0.2, 1e-7);
    ExpectMatedAndOriented(pieces->solid, pieces);
    FreeSolid(pieces);
    pieces = nullptr;
  }
}

// An arc runs the way its type turns: a half disc closed by a clockwise
// arc lies on the other side of its straight edge from one closed by a
// counter-clockwise arc.
TEST_F(RevolvedSolids, ArcsTurnTheWayTheirTypeSays) {
  struct Case {
    std::uint16_t arc;
    float low, high;  // of the profile's x, at local z
  };
  for (const Case& c : {Case{kProfileInsertArc, -1, 0}, Case{kProfileClockwiseArc, 0, 1}}) {
    SCOPED_TRACE(c.arc);
    FreeProfileNodes(profiles);
    profiles = nullptr;
    AddProfile({{0, -1, 0, 1, kProfileCylinderLine}, {0, 1, 0, -1, c.arc, 0, 0}});
    ASSERT_TRUE(MakeRevolvedSolid(profiles, -0.1, 0.1, kNcSolidCutting, &pieces));
    ASSERT_NE(pieces, nullptr);
    const SolidMeasures m = Measure(pieces->solid);
    EXPECT_NEAR(m.min[2], c.low, 0.002);  // within the turning tolerance
    EXPECT_NEAR(m.max[2], c.high, 0.002);
    EXPECT_NEAR(EnclosedVolume(pieces->solid), std::numbers::pi / 2 * 0.2, 0.001);
    FreeSolid(pieces);
    pieces = nullptr;
  }
}

TEST_F(RevolvedSolids, FlaggedSegmentsAndTinyProfilesAreSkipped) {
  std::vector<SegmentSpec> triangle = {{0, 0, 1, 0, 2}, {1, 0, 0, 1, 2}, {0, 1, 0, 0, 2}};
  AddProfile({{0, 0, 1, 0, 2}, {1, 0, 0, 0, 2}});  // two points: no prism
  AddProfile(triangle);
  profiles->next->first->next->flag = 1;  // drops the point (1, 0)
  ASSERT_TRUE(MakeRevolvedSolid(profiles, 0, 1, kNcSolidHolder, &pieces));
  EXPECT_EQ(pieces, nullptr);
  profiles->next->first->next->flag = 0;
  ASSERT_TRUE(MakeRevolvedSolid(profiles, 0, 1, kNcSolidHolder, &pieces));
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(pieces->next, nullptr);
  EXPECT_NEAR(EnclosedVolume(pieces->solid), 0.5, 1e-6);
}

TEST_F(RevolvedSolids, OutOfMemoryLeavesNothing) {
  AddProfile(kUnitSquare);
  AddProfile(Circle(0.5));
  for (long budget = 0;; ++budget) {
    NcSetAllocationBudget(budget);
    const bool built = MakeRevolvedSolid(profiles, -1, 1, kNcSolidCutting, &pieces);
    NcSetAllocationBudget(-1);
    if (built) break;
    EXPECT_EQ(pieces, nullptr);
    ASSERT_LT(budget, 100000);
  }
  ASSERT_NE(pieces, nullptr);
  EXPECT_NE(pieces->next, nullptr);
}

TEST_F(RevolvedSolids, RingsRevolveIntoClosedSolids) {
  struct Case {
    std::vector<std::pair<float, float>> points;
    double tolerance;
    int sides;
    double volume;  // of the polygonal revolution
  };
  auto factor = [](int sides) { return 0.5 * sides * std::sin(2 * std::numbers::pi / sides); };
  const Case cases[] = {
      // A cylinder from the axis out and back, both ways round.
      {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 0, 72, 2 * factor(72)},
      {{{0, 2}, {1, 2}, {1, 0}, {0, 0}}, 0, 72, 2 * factor(72)},
      // A cone to a point; the tolerance sets the sides: ceil(2 pi / 2 acos(0.99)) = 23.
      {{{0, 0}, {1, 0}, {0, 3}}, 0.01, 23, factor(23)},
      // A ring off the axis, closed by its last point.
      {{{1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0}}, 0, 72, 3 * factor(72)},
  };
  for (const Case& c : cases) {
    NcPointChain chain;
    for (const auto& [x, y] : c.points) ASSERT_NE(chain.Add(x, y), nullptr);
    pslist* node = NcNewToolNode(kNcSolidHolder);
    node->primitive = chain.first;
    ASSERT_TRUE(RevolveProfileRing(chain.first, node, true, c.tolerance));
    EXPECT_LE(CountEdgeUses(node->solid), 4);
    int faces = 0;
    for (SolidFace* face = node->solid; face != nullptr; face = face->next) ++faces;
    EXPECT_EQ(faces % c.sides, 0);
    EXPECT_NEAR(EnclosedVolume(node->solid), c.volume, 1e-5);
    ExpectMatedAndOriented(node->solid, node);
    FreeSolid(node);
  }
  NcPointChain onAxis;
  onAxis.Add(0, 0);
  onAxis.Add(0, 1);
  pslist* node = NcNewToolNode(kNcSolidHolder);
  node->primitive = onAxis.first;
  EXPECT_FALSE(RevolveProfileRing(onAxis.first, node, false, 0));
  FreeSolid(node);
}

TEST_F(RevolvedSolids, EdgesAtPointsThatAreNotFiniteStayUnpaired) {
  // Two triangles share the edge (0,0,0)-(1,0,0); the second and a third
  // reach points that are NaN, which compare equal to nothing.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float triangles[3][3][3] = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                    {{1, 0, 0}, {0, 0, 0}, {nan, -1, 0}},
                                    {{nan, 0, 0}, {0, nan, 0}, {nan, -1, 0}}};
  NcFaceChain faces;
  for (const auto& triangle : triangles) {
    SolidFace* face = faces.Add(0, 0, 1);
    for (const auto& p : triangle) ASSERT_NE(NcAppendVertex(face, p[0], p[1], p[2], 0, 0, 1), nullptr);
  }
  ASSERT_TRUE(NcPairMatesByPosition(faces.first));
  int mated = 0;
  for (SolidFace* face = faces.first; face != nullptr; face = face->next)
    ForEachEdgeUse(face, [&mated](SolidEdgeUse* use) { mated += use->mate != nullptr; });
  EXPECT_EQ(mated, 2);
  FreeFaceList(faces.first);
}

}  // namespace
