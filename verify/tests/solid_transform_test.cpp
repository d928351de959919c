/*
 * Checks that TransformSolid fills the image fields of a solid from its model fields: points are
 * turned, scaled and shifted, normals are only turned, and each edge use gets a shade from its
 * vertex normal. The tests pass a matrix, walk the faces and their edge uses, and compare image
 * values with formulas on the untouched model values.
 */
#include "verify/grid/solid_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/solid_builder.h"
#include "support/engine_fixture.h"
#include "support/solid_measures.h"

using SolidTransform = EngineTest;

TEST_F(SolidTransform, PlacesPointsNormalsAndShades) {
  pslist* box = AddBox(1, 2, 3, 2, 4, 6);
  ASSERT_NE(box, nullptr);
  // A quarter turn about z (x -> y, y -> -x), scale 2, then offset.
  const float turn[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The matrix rows are the images of the model axes, so x goes to +y and y to -x. The corner (1,
  // 2, 3) lands at (10 - 4, 20 + 2, 30 + 6) = (6, 22, 36).
  TransformSolid(box->solid, 10, 20, 30, 2.0, turn);
  for (SolidFace* face = box->solid; face != nullptr; face = face->next) {
    const float* n = face->normal;
    EXPECT_FLOAT_EQ(face->imageNormalY, n[0]);
    EXPECT_FLOAT_EQ(face->imageNormalZ, n[2]);
    ForEachEdgeUse(face, [](SolidEdgeUse* use) {
      const SolidVertex* v = use->vertex;
      EXPECT_FLOAT_EQ(v->imagePoint[0], 10 - 2 * v->point[1]);
      EXPECT_FLOAT_EQ(v->imagePoint[1], 20 + 2 * v->point[0]);
      EXPECT_FLOAT_EQ(v->imagePoint[2], 30 + 2 * v->point[2]);
      EXPECT_FLOAT_EQ(v->imageNormal[0], -v->normal[1]);
      EXPECT_FLOAT_EQ(v->imageNormal[1], v->normal[0]);
      // The shade is the size of the image normal's z part, so a normal facing toward or away from
      // the viewer gives the same value.
      EXPECT_FLOAT_EQ(use->shade, std::fabs(v->normal[2]));
    });
  }
}

TEST_F(SolidTransform, ScaledMatrixStillGivesUnitNormals) {
  pslist* box = AddBox(0, 0, 0, 1, 1, 1);
  ASSERT_NE(box, nullptr);
  // A view matrix that carries the cell scale: normals must come out unit.
  const float scaled[16] = {0, 0, 3, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 1};
  // The rows have length 3 while the scale argument is 1, so points grow by 3 but normals must be
  // brought back to length 1; otherwise shades could reach 3.
  TransformSolid(box->solid, 0, 0, 0, 1.0, scaled);
  for (SolidFace* face = box->solid; face != nullptr; face = face->next) {
    EXPECT_FLOAT_EQ(face->imageNormalY, face->normal[2]);
    EXPECT_FLOAT_EQ(face->imageNormalZ, face->normal[0]);
    ForEachEdgeUse(face, [](SolidEdgeUse* use) {
      EXPECT_NEAR(Length(use->vertex->imageNormal), 1.0f, 1e-6f);
      EXPECT_FLOAT_EQ(use->vertex->imagePoint[2], 3 * use->vertex->point[0]);
      EXPECT_LE(use->shade, 1.0f);
    });
  }
}
