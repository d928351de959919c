/*
 * Checks the commands that retype, delete, translate and rotate whatever is selected. Solids carry
 * their own selected flag in the list at ncEngine.solids, while the toolpath has the single flag
 * ncEngine.toolpathSelected. Each test builds boxes or motions, sets the flags, runs one command
 * and looks at the engine state again. For motions the expected values also depend on the table
 * turns accumulated up to that motion.
 */
#include "verify/solids/selected_solids.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/solid_builder.h"
#include "support/engine_fixture.h"
#include "support/solid_measures.h"

using SelectedSolids = EngineTest;

namespace {

// Copies the list into a vector in link order, so that one comparison checks both which nodes are
// left and how they are linked.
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
  // The command also clears the flag, so repeating it would not touch this solid again.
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
  // After the first deletion d is the tail, so this covers unlinking the last node, where b must
  // end the list.
  d->selected = 1;
  DeleteSelectedSolids();
  EXPECT_EQ(Nodes(), std::vector<pslist*>{b});
  // With nothing selected the list has to stay as it is.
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
  // Box b spans (0, 0, 0) to (1, 2, 3); adding (1, -2, 0.5) gives these corners. Box a starts at
  // the same origin but is not selected, so its bounds must not change.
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
  // The angle 12.34 is cut to 12.3 degrees, and the expected values below are computed from 12.3;
  // the difference of 0.04 degrees is about 0.0007 radians, well over the tolerance of 1e-5.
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
      // Vertices on the z axis have no angle about it, so they are left out.
      if (r > 0.5) {
        double angle = std::atan2(v->point[1], v->point[0]) - radians;
        // The corner over (1, 1) starts at 45 degrees and the others at 0 or 90, so after taking
        // off the turn each angle must be a multiple of pi / 4, which leaves a remainder of 0.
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

namespace {

struct Point {
  float x, y, z;
};

void ExpectPoint(const float* actual, Point expected, const char* what) {
  EXPECT_NEAR(actual[0], expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual[1], expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual[2], expected.z, 1e-5f) << what;
}

}  // namespace

TEST_F(SelectedSolids, TranslatedToolpathFollowsTheTableTurns) {
  // The last two arguments add a table turn at that motion. It stays in force for the motions
  // after it, and a second one adds to it: the turns here are 0, 90, 90 and 180 degrees.
  ClMotion* before = AppendTestMotion(0, 0, 0);
  ClMotion* turned = AppendTestMotion(0, 0, 0, 90, 'z');
  ClMotion* after = AppendTestMotion(0, 0, 0);
  ClMotion* twice = AppendTestMotion(0, 0, 0, 90, 'z');
  TranslateSelectedSolids(1, 0, 0);  // toolpath not selected: nothing moves
  ExpectPoint(before->tip, {0, 0, 0}, "unselected");

  ncEngine.toolpathSelected = 1;
  // The offset is turned with the table before it is added: (1, 0, 0) becomes (0, 1, 0) after 90
  // degrees about z and (-1, 0, 0) after 180.
  TranslateSelectedSolids(1, 0, 0);
  ExpectPoint(before->tip, {1, 0, 0}, "before the table turn");
  ExpectPoint(turned->tip, {0, 1, 0}, "at the table turn");
  ExpectPoint(after->tip, {0, 1, 0}, "after the table turn");
  ExpectPoint(twice->tip, {-1, 0, 0}, "after two table turns");
}

TEST_F(SelectedSolids, RotatedToolpathTurnsInTheTableFrame) {
  ClMotion* plain = AppendTestMotion(1, 0, 0);
  ClMotion* tilted = AppendTestMotion(1, 0, 0, 90, 'y');
  ncEngine.toolpathSelected = 1;
  // No solid exists here, so the call acts on the toolpath alone. It must turn the tool axis as
  // well as the tip, since both are checked for each motion.
  RotateSelectedSolids(90, 'z', false);
  // Before any table turn the entered rotation alone.
  ExpectPoint(plain->tip, {0, 1, 0}, "plain tip");
  ExpectPoint(plain->axis, {0, 0, 1}, "plain axis");
  // With the table turned 90 degrees about y the turn acts about the
  // table's own z, which is the world x: the tip on it stays, the axis
  // turns from z to -y.
  ExpectPoint(tilted->tip, {1, 0, 0}, "tilted tip");
  ExpectPoint(tilted->axis, {0, -1, 0}, "tilted axis");
  EXPECT_NEAR(Length(tilted->axis), 1.0f, 1e-6f);
}
