#include "engine/profile_sweep.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/node_pools.h"
#include "engine/primitive_solids.h"
#include "support/engine_fixture.h"
#include "support/solid_measures.h"

using ProfileSweep = EngineTest;

namespace {

struct Point2 {
  float x, y;
};

void EnterProfile(const std::vector<Point2>& points) {
  for (const Point2& p : points) ASSERT_TRUE(NcAppendProfilePoint(p.x, p.y));
}

int SolidsCount() {
  int count = 0;
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next) ++count;
  return count;
}

pslist* AddNode(std::uint16_t primitiveType, void* primitive) {
  pslist* node = NcAllocZeroed<pslist>();
  node->primitiveType = primitiveType;
  node->primitive = primitive;
  node->solidType = kNcSolidStock;
  pslist** link = &ncEngine.solids;
  while (*link) link = &(*link)->next;
  *link = node;
  return node;
}

const std::vector<Point2> kSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

TEST_F(ProfileSweep, SweptProfilesEncloseTheirPrism) {
  struct Case {
    const char* name;
    std::vector<Point2> points;
    double start[3], end[3];
    int faces;
    double volume;
    float min[3], max[3];
  };
  const Case cases[] = {
      {"square", kSquare, {0, 0, 0}, {0, 0, 2}, 6, 2.0, {0, 0, 0}, {1, 1, 2}},
      {"clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 0, 0}, {0, 0, 2}, 6, 2.0, {0, 0, 0}, {1, 1, 2}},
      {"reversed vector", kSquare, {0, 0, 2}, {0, 0, 0}, 6, 2.0, {0, 0, 0}, {1, 1, 2}},
      {"point mid-edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 0, 0}, {0, 0, 2}, 7, 2.0,
       {0, 0, 0}, {1, 1, 2}},
      {"triangle along x", {{0, 0}, {2, 0}, {0, 2}}, {1, 0, 0}, {4, 0, 0}, 5, 6.0, {1, 0, 0}, {4, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterProfile(c.points);
    ASSERT_TRUE(NcCreateProfileSweep(c.start[0], c.start[1], c.start[2], c.end[0], c.end[1], c.end[2],
                                     kNcSolidFixture));
    pslist* node = ncEngine.solids;
    while (node->next) node = node->next;
    EXPECT_EQ(node->primitiveType, kNcPrimProfile);
    EXPECT_EQ(node->solidType, kNcSolidFixture);
    SolidMeasures m = Measure(node->solid);
    EXPECT_EQ(m.faces, c.faces);
    EXPECT_NEAR(m.volume, c.volume, 1e-5);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(m.min[i], c.min[i], 1e-6f);
      EXPECT_NEAR(m.max[i], c.max[i], 1e-6f);
    }
    EXPECT_EQ(ncEngine.profileHead, nullptr);
    EXPECT_EQ(ncEngine.profileCount, 1);
  }
  EXPECT_EQ(SolidsCount(), 5);
}

TEST_F(ProfileSweep, RefusedSweepsKeepThePointsAndAddNoNode) {
  EnterProfile({{0, 0}, {1, 1}, {2, 2}});
  EXPECT_FALSE(NcCreateProfileSweep(0, 0, 0, 0, 0, 1, kNcSolidStock));
  EXPECT_FALSE(NcCreateProfileSweep(0, 0, 0, 0, 0, 0.00005, kNcSolidStock));
  EXPECT_EQ(ncEngine.solids, nullptr);
  EXPECT_EQ(ncEngine.profileCount, 4);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "NcCreateProfileSolid:  Stock profile contains less than 3 non-colinear points",
                            "Profile sweep has zero length: cannot create"}));
  EXPECT_EQ(host.Texts("status"), std::vector<std::string>{"Profile sweep has zero length: cannot create"});
  EXPECT_EQ(host.Count("beep"), 1);
}

TEST_F(ProfileSweep, OutOfMemoryKeepsThePoints) {
  EnterProfile(kSquare);
  for (long budget : {1L, 4L, 12L}) {
    NcSetAllocationBudget(budget);
    EXPECT_FALSE(NcCreateProfileSweep(0, 0, 0, 0, 0, 1, kNcSolidStock)) << budget;
  }
  NcSetAllocationBudget(-1);
  EXPECT_EQ(ncEngine.solids, nullptr);
  EXPECT_EQ(ncEngine.profileCount, 5);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"NcCreateProfileSweep: Out of memory",
                                                  "NcCreateProfileSweep: Out of memory",
                                                  "NcCreateProfileSolid:  out of memory"}));
}

TEST_F(ProfileSweep, RebuildStopsAtTheFirstNodeThatCannotBeBuilt) {
  auto* box = NcAllocZeroed<BoxPrimitive>();
  *box = {{0, 0, 0}, {1, 1, 1}};
  auto* cylinder = NcAllocZeroed<CylinderPrimitive>();
  *cylinder = {{0, 0, 0}, {0, 0, 1}, 1};
  auto* late = NcAllocZeroed<BoxPrimitive>();
  *late = {{0, 0, 0}, {1, 1, 1}};
  pslist* boxNode = AddNode(kNcPrimBox, box);
  pslist* cylinderNode = AddNode(kNcPrimCylinder, cylinder);
  pslist* revolved = AddNode(kNcPrimRevolved, nullptr);
  revolved->primitive = NcAllocZeroed<SolidEdgeUse>();
  static_cast<SolidEdgeUse*>(revolved->primitive)->vertex = NcAllocZeroed<SolidVertex>();
  pslist* lateNode = AddNode(kNcPrimBox, late);

  EXPECT_FALSE(BuildSolidsFromPrimitives());
  EXPECT_NE(boxNode->solid, nullptr);
  EXPECT_NE(cylinderNode->solid, nullptr);
  EXPECT_EQ(lateNode->solid, nullptr);
  AddNode(kNcPrimBox, nullptr);
  EXPECT_FALSE(BuildSolidFromPrimitive(ncEngine.solids->next->next->next->next));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"pslist->prim_type 6 is unknown", "pslist->prim_ptr is NULL"}));
}

TEST_F(ProfileSweep, ADegenerateProfileNodeFailsTheRebuild) {
  auto* profile = NcAllocZeroed<ProfilePrimitive>();
  *profile = {nullptr, {0, 0, 0}, {0, 0, 1}};
  AddNode(kNcPrimProfile, profile);
  EXPECT_FALSE(BuildSolidsFromPrimitives());
  EXPECT_EQ(LogLines(), std::vector<std::string>{"NcCreateProfileSolid:  Stock profile is NULL."});
}

TEST_F(ProfileSweep, AFaceListIsItsOwnSolid) {
  auto* box = NcAllocZeroed<BoxPrimitive>();
  *box = {{0, 0, 0}, {2, 1, 1}};
  pslist* node = AddNode(kNcPrimFaceList, NcCreateBoxSolid(box));
  NcFree(box);
  EXPECT_TRUE(BuildSolidsFromPrimitives());
  EXPECT_EQ(node->solid, node->primitive);
  EXPECT_NEAR(Measure(node->solid).volume, 2.0, 1e-6);
}
