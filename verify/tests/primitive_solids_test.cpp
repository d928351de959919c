#include "engine/primitive_solids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/axis_frame.h"
#include "settings/settings_store.h"
#include "test_support/temp_directory.h"
#include "support/engine_fixture.h"
#include "support/solid_measures.h"

using PrimitiveSolids = EngineTest;

namespace {

struct Owned {
  SolidFace* faces;
  ~Owned() { FreeFaceList(faces); }
};

double PolygonArea(int sides, double radius) {
  return 0.5 * sides * radius * radius * std::sin(2 * M_PI / sides);
}

}  // namespace

TEST_F(PrimitiveSolids, BoxFromCornersInAnyOrder) {
  const BoxPrimitive boxes[] = {
      {{1, 2, 3}, {4, 6, 8}}, {{4, 2, 3}, {1, 6, 8}}, {{4, 6, 8}, {1, 2, 3}}};
  for (const BoxPrimitive& box : boxes) {
    Owned solid{NcCreateBoxSolid(&box)};
    SolidMeasures m = Measure(solid.faces);
    EXPECT_EQ(m.faces, 6);
    EXPECT_EQ(m.edgeUses, 24);
    EXPECT_NEAR(m.volume, 3.0 * 4.0 * 5.0, 1e-4);
    EXPECT_EQ(m.min[0], 1.0f);
    EXPECT_EQ(m.max[2], 8.0f);
    for (SolidFace* face = solid.faces; face; face = face->next)
      ForEachEdgeUse(face, [face](SolidEdgeUse* use) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(use->vertex->normal[i], face->normal[i]);
        EXPECT_EQ(use->face, face);
      });
  }
}

TEST_F(PrimitiveSolids, CylinderFacesAndVolume) {
  const CylinderPrimitive cylinders[] = {
      {{0, 0, 0}, {0, 0, 3}, 1.0f},   // along z
      {{0, 0, 0}, {3, 0, 0}, 1.0f},   // along x: the auxiliary vector is (0, 1, 0)
      {{1, 1, 1}, {1, 4, 1}, 1.0f},   // along y
      {{0, 0, 0}, {1, 2, 2}, 0.5f},   // slanted
  };
  for (const CylinderPrimitive& cylinder : cylinders) {
    Owned solid{NcCreateCylinderSolid(&cylinder)};
    ASSERT_NE(solid.faces, nullptr);
    SolidMeasures m = Measure(solid.faces);
    EXPECT_EQ(m.faces, 74);
    EXPECT_EQ(m.edgeUses, 72 * 4 + 2 * 72);  // four per side, one per cap corner
    EXPECT_NEAR(m.volume, PolygonArea(72, cylinder.radius) * 3.0, 1e-3);
    for (SolidFace* face = solid.faces; face; face = face->next) {
      EXPECT_NEAR(Length(face->normal), 1.0f, 1e-5f);
      ForEachEdgeUse(face, [](SolidEdgeUse* use) { EXPECT_NEAR(Length(use->vertex->normal), 1.0f, 1e-5f); });
    }
  }
}

TEST_F(PrimitiveSolids, FirstCylinderSideSpansOneStep) {
  const CylinderPrimitive cylinder{{0, 0, 0}, {0, 0, 2}, 1.0f};
  Owned solid{NcCreateCylinderSolid(&cylinder)};
  SolidFace* side = solid.faces->next->next;
  const float* a = side->loop->vertex->normal;
  const float* b = side->loop->next->next->vertex->normal;
  EXPECT_NEAR(std::acos(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) * 180 / M_PI, 5.0, 1e-3);
  // The first cap lies at the second end point.
  EXPECT_NEAR(solid.faces->loop->vertex->point[2], 2.0f, 1e-6f);
  EXPECT_NEAR(solid.faces->normal[2], 1.0f, 1e-6f);
}

TEST_F(PrimitiveSolids, CylinderSidesFollowTheSetting) {
  ncEngine.settings.TurnRevSides = 6;
  const CylinderPrimitive cylinder{{0, 0, 0}, {0, 0, 1}, 2.0f};
  Owned solid{NcCreateCylinderSolid(&cylinder)};
  SolidMeasures m = Measure(solid.faces);
  EXPECT_EQ(m.faces, 8);
  EXPECT_NEAR(m.volume, PolygonArea(6, 2.0), 1e-4);
}

// A cylinder that cannot be built is refused with its reason, never
// tried: no radius, no length, or a side count no setting gives.
TEST_F(PrimitiveSolids, ACylinderThatCannotBeBuiltSaysWhy) {
  struct Case {
    CylinderPrimitive cylinder;
    int sides;
    const char* line;
  } cases[] = {
      {{{0, 0, 0}, {0, 0, 1}, 0.0f}, 72, "Cylinder has a zero diameter: Cannot create"},
      {{{0, 0, 0}, {0, 0, 1}, -0.0f}, 72, "Cylinder has a zero diameter: Cannot create"},
      {{{1, 1, 1}, {1, 1, 1}, 2.0f}, 72, "Cylinder has a zero length: Cannot create"},
      {{{0, 0, 0}, {0, 0, 1}, 2.0f}, 0, "Cylinder of 0 sides (TurnRevSides): Cannot create"},
      {{{0, 0, 0}, {0, 0, 1}, 2.0f}, -1, "Cylinder of -1 sides (TurnRevSides): Cannot create"},
      {{{0, 0, 0}, {0, 0, 1}, 2.0f}, 501, "Cylinder of 501 sides (TurnRevSides): Cannot create"},
      {{{0, 0, 0}, {0, 0, 1}, 2.0f}, 2147483647, "Cylinder of 2147483647 sides (TurnRevSides): Cannot create"},
  };
  for (const Case& c : cases) {
    ncEngine.settings.TurnRevSides = c.sides;
    const std::size_t before = LogLines().size();
    EXPECT_EQ(NcCreateCylinderSolid(&c.cylinder), nullptr) << c.line;
    ASSERT_EQ(LogLines().size(), before + 1) << c.line;
    EXPECT_EQ(LogLines().back(), c.line);
  }
}

// Sides damaged in the settings file leave the default: a cylinder stock
// is built as ever, and the damage is said once.
TEST_F(PrimitiveSolids, DamagedSidesInTheSettingsFileStillBuildCylinders) {
  TempDirectory dir;
  WriteWholeFile(dir.File("kolbrane.ini"), "[KolbraneResources]\nTurnRevSides=0\n");
  setenv("KOLBRANE_PROFILE", dir.File("kolbrane.ini").c_str(), 1);
  const std::string said = ReadSystemDefaults(ncEngine.settings);
  unsetenv("KOLBRANE_PROFILE");
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 0) << said;
  EXPECT_NE(said.find("TurnRevSides \"0\": out of range; the default 72 is used."), std::string::npos) << said;
  const CylinderPrimitive cylinder{{0, 0, 0}, {0, 0, 5}, 2.0f};
  Owned solid{NcCreateCylinderSolid(&cylinder)};
  EXPECT_EQ(Measure(solid.faces).faces, 74);
}

TEST_F(PrimitiveSolids, OutOfMemoryReleasesThePartialSolid) {
  const BoxPrimitive box{{0, 0, 0}, {1, 1, 1}};
  const CylinderPrimitive cylinder{{0, 0, 0}, {0, 0, 1}, 1.0f};
  NcSetAllocationBudget(20);
  EXPECT_EQ(NcCreateBoxSolid(&box), nullptr);
  NcSetAllocationBudget(100);
  EXPECT_EQ(NcCreateCylinderSolid(&cylinder), nullptr);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"NcCreateBoxSolid:  Out of memory",
                                                  "NcCreateCylinderSolid: out of memory"}));
}

TEST(AxisFrame, RowsAreOrthonormalAboutTheAxis) {
  const float axes[][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0.6f, 0, 0.8f}, {0, -0.6f, 0.8f}};
  for (const auto& a : axes) {
    float f[16];
    ASSERT_TRUE(BuildAxisFrame(true, a[0], a[1], a[2], nullptr, f));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f[4 + i], a[i]);
    for (int r = 0; r < 3; ++r)
      for (int s = 0; s < 3; ++s) {
        float dot = f[4 * r] * f[4 * s] + f[4 * r + 1] * f[4 * s + 1] + f[4 * r + 2] * f[4 * s + 2];
        EXPECT_NEAR(dot, r == s ? 1.0f : 0.0f, 1e-6f);
      }
    EXPECT_EQ(f[15], 1.0f);
  }
  float f[16];
  const float reference[3] = {0, 0, 2};
  EXPECT_TRUE(BuildAxisFrame(false, 1, 0, 0, reference, f));
  EXPECT_EQ(f[1], -1.0f);  // u = a x r, normalised
  EXPECT_FALSE(BuildAxisFrame(false, 0, 0, 1, reference, f));
  EXPECT_FALSE(BuildAxisFrame(true, 0, 0, 0, nullptr, f));
}
