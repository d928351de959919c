/*
 * Builds small models by hand from vertices and faces and checks how the parts are shared, refused
 * and oriented. Vertices come first, through VertexFindOrAdd, since the face builders take
 * pointers to them and create or reuse the edges between them. Result codes are checked together
 * with the model's counts, so that a refused face is also shown to leave nothing behind. The
 * surface tests work on a plane alone, without a model.
 */
#include <gtest/gtest.h>

#include "foundation/tests/support/geometry_expect.h"
#include "modeller/edge.h"
#include "modeller/face.h"
#include "modeller/face_builders.h"
#include "modeller/loop.h"
#include "modeller/model.h"
#include "modeller/surface.h"
#include "modeller/vertex.h"
#include "support/model_checks.h"

TEST(VertexFindOrAdd, ReusesAPointWithinTheToleranceOnlyWhenSearching) {
  Model model(10, 10, 10, 10);
  Vertex* first = AddVertex(model, 1, 1, 1);
  Vertex* found = nullptr;
  // A result of 1 means a vertex was added. A found vertex gives its place in the list plus one,
  // so the first gives 2 and the second 3.
  EXPECT_EQ(VertexFindOrAdd(&model, Vector3(1, 1, 1.00005f), found, true), 2);
  EXPECT_EQ(found, first);

  Vertex* apart = nullptr;
  EXPECT_EQ(VertexFindOrAdd(&model, Vector3(1, 1, 1.0002f), apart, true), 1);
  EXPECT_NE(apart, first);

  Vertex* unsearched = nullptr;
  // Without the search, a second vertex is added at the very same point.
  EXPECT_EQ(VertexFindOrAdd(&model, Vector3(1, 1, 1), unsearched, false), 1);
  EXPECT_NE(unsearched, first);
  EXPECT_EQ(model.vertices.GetCount(), 3);
  EXPECT_EQ(unsearched->GetName(), "Vertex_3");
}

// The search finds the latest vertex within the tolerance, across the
// sign of a coordinate, and where a transform moved the vertices to.
TEST(VertexFindOrAdd, FindsTheLatestCoincidingVertexWhereverItNowLies) {
  Model model(10, 10, 10, 10);
  // The two points are 0.00014 apart, too far to merge, so both stay.
  AddVertex(model, 0, 0, 0.00007f);
  Vertex* later = AddVertex(model, 0, 0, -0.00007f);
  ASSERT_EQ(model.vertices.GetCount(), 2);
  Vertex* found = nullptr;
  // Both vertices are within reach, at 0.00008 and 0.00006, and the later one is expected.
  EXPECT_EQ(VertexFindOrAdd(&model, Vector3(0, 0, -0.00001f), found, true), 3);
  EXPECT_EQ(found, later);

  model.Translate(5, 0, 0);
  // After the move only the later vertex is near, 0.00008 away; the first is at 0.00022. The
  // search must use the current coordinates, not those at which the vertices were added.
  EXPECT_EQ(VertexFindOrAdd(&model, Vector3(5, 0, -0.00015f), found, true), 3);
  EXPECT_EQ(found, later);
  // Nothing is left at the old place, so this adds the third vertex.
  EXPECT_EQ(VertexFindOrAdd(&model, Vector3(0, 0, 0), found, true), 1);
  EXPECT_EQ(model.vertices.GetCount(), 3);
}

TEST(FaceBuilders, NeighbouringFacesShareOneEdgeAndAThirdIsRefused) {
  Model model(10, 10, 10, 10);
  Vertex* a = AddVertex(model, 0, 0, 0);
  Vertex* b = AddVertex(model, 1, 0, 0);
  Vertex* up = AddVertex(model, 0, 1, 0);
  Vertex* down = AddVertex(model, 0, -1, 0);
  Vertex* out = AddVertex(model, 0, 0, 1);
  Face* top = nullptr;
  Face* bottom = nullptr;
  Face* third = nullptr;
  ASSERT_EQ(MakeTriangleFace(&model, a, b, up, Vector3(0, 0, 1), top), 1);
  ASSERT_EQ(MakeTriangleFace(&model, a, b, down, Vector3(0, 0, 1), bottom), 1);
  // Two triangles have six sides, and the common side a-b is stored once.
  EXPECT_EQ(model.edges.GetCount(), 5);

  Edge* shared = nullptr;
  // The ends are given in the opposite order to the one used for building, and the edge is still
  // found.
  ASSERT_EQ(Edge::FindBetween(b, a, shared), 2);
  Face* face1;
  Face* face2;
  shared->GetFaces(face1, face2);
  EXPECT_EQ(face1, top);
  EXPECT_EQ(face2, bottom);

  // Edge a-b already has its two faces. The refusal must not leave new edges to the vertex out,
  // hence the unchanged count of 5.
  EXPECT_EQ(MakeTriangleFace(&model, a, b, out, Vector3(0, -1, 0), third), -1);
  EXPECT_EQ(model.faces.GetCount(), 2);
  EXPECT_EQ(model.edges.GetCount(), 5);
  EXPECT_EQ(top->GetName(), "Face_1");
  EXPECT_EQ(bottom->loops.GetAt(0)->GetName(), "Loop_2");
}

TEST(FaceBuilders, RefuseShortListsAndRepeatedVertices) {
  Model model(10, 10, 10, 10);
  Vertex* a = AddVertex(model, 0, 0, 0);
  Vertex* b = AddVertex(model, 1, 0, 0);
  VertexList two(2);
  two.Add(a);
  two.Add(b);
  Face* face = nullptr;
  // Two corners are too few for a face and have a code of their own, -3.
  EXPECT_EQ(MakeFace(&model, two, Vector3(0, 0, 1), face), -3);
  // The side a-b would be valid by itself, but the repeated a refuses the whole face, and no edge
  // may remain.
  EXPECT_EQ(MakeTriangleFace(&model, a, b, a, Vector3(0, 0, 1), face), -1);
  EXPECT_EQ(model.faces.GetCount(), 0);
  EXPECT_EQ(model.edges.GetCount(), 0);
}

TEST(FaceBuilders, LoopWindsAboutTheNormalWhateverTheFirstCornersDo) {
  // An L whose first corner is reflex, given clockwise seen from +z.
  Model model(10, 10, 10, 10);
  // The path turns left at (1, 1), coming from (0, 1) and going to (1, 2), while the whole loop
  // has a signed area of -3 and runs clockwise. The winding therefore has to come from the whole
  // loop, which must be reversed to follow +z.
  VertexList corners(6);
  for (const Vector3& p : {Vector3(1, 1, 0), Vector3(1, 2, 0), Vector3(2, 2, 0),
                           Vector3(2, 0, 0), Vector3(0, 0, 0), Vector3(0, 1, 0)}) {
    corners.Add(AddVertex(model, p.x, p.y, p.z));
  }
  Face* face = nullptr;
  ASSERT_EQ(MakeFace(&model, corners, Vector3(0, 0, 2), face), 1);
  ExpectLoopsFollowNormals(model);
  // The normal was passed with length 2 and is stored with length 1.
  ExpectNear(face->GetNormal(), Vector3(0, 0, 1));
  // Centroid of the six corners.
  ExpectNear(face->GetSurface()->point, Vector3(1, 1, 0));

  // The codes are 1 inside, 0 on the boundary and -1 outside. The point (0.5, 1.5) lies in the
  // notch of the L, within its bounding box but outside the face.
  const struct {
    Vector3 point;
    int where;
  } cases[] = {{{0.5f, 0.5f, 0}, 1}, {{1.5f, 1.5f, 0}, 1}, {{0.5f, 1.5f, 0}, -1},
               {{1, 1, 0}, 0},       {{1.5f, 0, 0}, 0},    {{3, 0.5f, 0}, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(face->ClassifyPoint(c.point), c.where) << c.point.x << ", " << c.point.y;
  }
}

TEST(Surface, IntersectSegmentTellsCrossingParallelAndInPlane) {
  // The plane passes through z = 1, and its normal is given with length 5. A segment is a start, a
  // direction and a length: 2 reaches the plane from z = 0, while 0.5 stops short and gives 0.
  // Lying in the plane also gives 0, and running parallel above it gives -1.
  const Surface plane(Vector3(0, 0, 1), Vector3(0, 0, 5));
  Vector3 crossing;
  EXPECT_EQ(plane.IntersectSegment(Vector3(2, 3, 0), Vector3(0, 0, 1), 2, crossing), 1);
  ExpectNear(crossing, Vector3(2, 3, 1));
  EXPECT_EQ(plane.IntersectSegment(Vector3(2, 3, 0), Vector3(0, 0, 1), 0.5f, crossing), 0);
  EXPECT_EQ(plane.IntersectSegment(Vector3(2, 3, 1), Vector3(1, 0, 0), 4, crossing), 0);
  EXPECT_EQ(plane.IntersectSegment(Vector3(2, 3, 2), Vector3(1, 0, 0), 4, crossing), -1);
}

TEST(Surface, TransformKeepsTheNormalADirection) {
  Surface plane(Vector3(1, 0, 0), Vector3(1, 0, 0));
  Matrix4 m;
  m.RotateAboutAxis(3.1415927f / 2, 2);
  m.Translate(5, 5, 5);
  plane.Transform(m);
  // The point (1, 0, 0) turns to (0, 1, 0) and then moves by 5 each way. The normal only turns,
  // because a direction has no position to shift.
  ExpectNear(plane.point, Vector3(5, 6, 5));
  ExpectNear(plane.normal, Vector3(0, 1, 0));
}
