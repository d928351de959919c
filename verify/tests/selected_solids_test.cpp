#include "verify/selected_solids.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/engine_fixture.h"
#include "support/solid_measures.h"
#include "verify/solid_builder.h"

using SelectedSolids = EngineTest;

namespace {

std::vector<pslist*> Nodes() {
  std::vector<pslist*> nodes;
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next) nodes.push_back(node);
  return nodes;
}

}  // namespace

TEST_F(SelectedSolids, TypeChangesOnlySelectedNodesAndDeselects) {
  pslist* a = AddBox(0, 0, 0, 1, 1, 1);
  pslist* b = AddBox(2, 0, 0, 3, 1, 1);
  SetSelectedSolidsType(kNcSolidFixture);  // nothing selected
  EXPECT_EQ(a->solidType, kNcSolidStock);
  EXPECT_EQ(b->solidType, kNcSolidStock);

  b->selected = 1;
  SetSelectedSolidsType(kNcSolidFixture);
  EXPECT_EQ(a->solidType, kNcSolidStock);
  EXPECT_EQ(b->solidType, kNcSolidFixture);
  EXPECT_EQ(b->selected, 0);
}

TEST_F(SelectedSolids, DeleteUnlinksSelectedNodesAnywhereInTheList) {
  pslist* a = AddBox(0, 0, 0, 1, 1, 1);
  pslist* b = AddBox(2, 0, 0, 3, 1, 1);
  pslist* c = AddBox(4, 0, 0, 5, 1, 1);
  pslist* d = AddBox(6, 0, 0, 7, 1, 1);
  a->selected = 1;  // the head: its successor becomes the head
  c->selected = 1;
  DeleteSelectedSolids();
  EXPECT_EQ(Nodes(), (std::vector<pslist*>{b, d}));
  d->selected = 1;
  DeleteSelectedSolids();
  EXPECT_EQ(Nodes(), std::vector<pslist*>{b});
  DeleteSelectedSolids();
  EXPECT_EQ(Nodes(), std::vector<pslist*>{b});
}

TEST_F(SelectedSolids, TranslateMovesPointsOfSelectedSolidsOnly) {
  pslist* a = AddBox(0, 0, 0, 1, 1, 1);
  pslist* b = AddBox(0, 0, 0, 1, 2, 3);
  b->selected = 1;
  TranslateSelectedSolids(1, -2, 0.5f);
  SolidMeasures ma = Measure(a->solid), mb = Measure(b->solid);
  EXPECT_EQ(ma.min[0], 0.0f);
  EXPECT_EQ(ma.max[2], 1.0f);
  const float min[3] = {1, -2, 0.5f}, max[3] = {2, 0, 3.5f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(mb.min[i], min[i]);
    EXPECT_FLOAT_EQ(mb.max[i], max[i]);
  }
  EXPECT_NEAR(mb.volume, 6.0, 1e-4);  // normals still point outward
}

TEST_F(SelectedSolids, RotateTurnsByWholeTenthsOfADegree) {
  pslist* box = AddBox(0, 0, 0, 1, 1, 1);
  box->selected = 1;
  RotateSelectedSolids(12.34f, 'z', true);
  const double radians = 12.3 * M_PI / 180.0;
  for (SolidFace* face = box->solid; face != nullptr; face = face->next) {
    EXPECT_NEAR(Length(face->normal), 1.0f, 1e-6f);
    ForEachEdgeUse(face, [radians](SolidEdgeUse* use) {
      const SolidVertex* v = use->vertex;
      EXPECT_NEAR(Length(v->normal), 1.0f, 1e-6f);
      // Every vertex of the unit box lies at a multiple of 90 degrees plus
      // the turn about z.
      const double r = std::hypot(v->point[0], v->point[1]);
      if (r > 0.5) {
        double angle = std::atan2(v->point[1], v->point[0]) - radians;
        angle = std::remainder(angle, M_PI / 4);
        EXPECT_NEAR(angle, 0.0, 1e-5);
      }
    });
  }
  EXPECT_NEAR(Measure(box->solid).volume, 1.0, 1e-4);
  // The face normal that was +x is turned with the points.
  bool found = false;
  for (SolidFace* face = box->solid; face != nullptr; face = face->next)
    if (std::fabs(face->normal[0] - std::cos(radians)) < 1e-5 &&
        std::fabs(face->normal[1] - std::sin(radians)) < 1e-5)
      found = true;
  EXPECT_TRUE(found);
}
