/*
 * Turns lists of vertices into faces with a loop, shared edges and a plane. The triangle,
 * quadrilateral, band and fan makers all end in BuildFace, which orders the corners to suit the
 * wanted normal and makes its checks before it allocates, so a refusal leaves the model as it was.
 * Faces join only where they use the same Vertex objects, so callers get their vertices from
 * VertexFindOrAdd with search on where faces should meet.
 */
#include "modeller/face_builders.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "modeller/edge.h"
#include "modeller/face.h"
#include "modeller/loop.h"
#include "modeller/model.h"
#include "modeller/surface.h"
#include "modeller/vertex.h"

namespace {

// Compares pointers, not positions: two separate vertices at one point pass.
bool HasRepeatedVertex(const std::vector<Vertex*>& corners) {
  for (size_t i = 0; i < corners.size(); ++i) {
    for (size_t j = i + 1; j < corners.size(); ++j) {
      if (corners[i] == corners[j]) return true;
    }
  }
  return false;
}

bool SomeEdgeIsFull(const std::vector<Vertex*>& corners) {
  for (size_t i = 0; i < corners.size(); ++i) {
    Edge* edge;
    if (Edge::FindBetween(corners[i], corners[(i + 1) % corners.size()], edge) == 2) return true;
  }
  return false;
}

// The area vector of the polygon (Newell's method): it turns with the
// polygon's winding whatever its first corners, collinear or reflex, do.
Vector3 AreaNormal(const std::vector<Vertex*>& corners) {
  // Triangles fan out from the first corner, and the sum is twice the area. For the unit square
  // (0,0), (1,0), (1,1), (0,1) the two cross products are 1 each in z, so the sum is (0,0,2).
  const Vector3& origin = corners[0]->point;
  Vector3 sum;
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    const Vector3 a = corners[i]->point.Subtract(origin);
    const Vector3 b = corners[i + 1]->point.Subtract(origin);
    sum = sum.Add(a.Cross(b));
  }
  return sum;
}

// The mean of the corners, which is a point on the plane but not always the centre of area.
Vector3 Centroid(const std::vector<Vertex*>& corners) {
  Vector3 sum;
  for (const Vertex* corner : corners) sum = sum.Add(corner->point);
  switch (corners.size()) {
    case 3:
      return sum.Scale(0.33333334f);
    case 4:
      return sum.Scale(0.25f);
    default:
      return sum.Scale(static_cast<float>(1.0 / double(corners.size())));
  }
}

std::int16_t BuildFace(Model* model, std::vector<Vertex*> corners, const Vector3& normal,
                       Face*& face) {
  if (corners.size() < 3) return -3;
  if (HasRepeatedVertex(corners)) return -1;
  // The corners run clockwise seen from the normal's side, so they are turned round. A polygon
  // without area gives 0 and is reversed too.
  if (AreaNormal(corners).Dot(normal) <= 0.0) {
    std::reverse(corners.begin(), corners.end());
  }
  // This has to precede the first allocation. As the corners are distinct, no two sides are the
  // same edge, so the answer still holds while the loop below fills edges and its results need no
  // check.
  if (SomeEdgeIsFull(corners)) return -1;

  face = new Face(model);
  auto* loop = new Loop(face, 4);
  for (size_t i = 0; i < corners.size(); ++i) {
    Edge* edge;
    Edge::FindOrAdd(model, loop, corners[i], corners[(i + 1) % corners.size()], edge);
    loop->edges.Add(edge);
  }
  face->SetSurface(new Surface(Centroid(corners), normal));
  return 1;
}

// Uses the turn at b alone, so a quadrilateral's fourth corner has no say. (0,0,0), (1,0,0),
// (1,1,0) give (0,0,1).
Vector3 TurnNormal(const Vertex* a, const Vertex* b, const Vertex* c) {
  Vector3 normal = b->point.Subtract(a->point).Cross(c->point.Subtract(b->point));
  normal.Normalize();
  return normal;
}

}  // namespace

std::int16_t VertexFindOrAdd(Model* model, const Vector3& point, Vertex*& vertex, bool search) {
  if (search) {
    const int i = model->vertexIndex.FindLast(model->vertices, point);
    if (i >= 0) {
      vertex = model->vertices.GetAt(i);
      // The offset of 2 keeps index 0 apart from the result 1, which means a new vertex.
      return static_cast<std::int16_t>(i + 2);
    }
  }
  vertex = new Vertex(point);
  vertex->id = static_cast<std::uint16_t>(model->vertices.GetCount() + 1);
  model->vertices.Add(vertex);
  return 1;
}

std::int16_t MakeFace(Model* model, const VertexList& vertices, const Vector3& normal,
                      Face*& face) {
  std::vector<Vertex*> corners;
  for (Vertex* vertex : vertices) corners.push_back(vertex);
  return BuildFace(model, std::move(corners), normal, face);
}

std::int16_t MakeTriangleFace(Model* model, Vertex* a, Vertex* b, Vertex* c,
                              const Vector3& normal, Face*& face) {
  return BuildFace(model, {a, b, c}, normal, face);
}

std::int16_t MakeQuadFace(Model* model, Vertex* a, Vertex* b, Vertex* c, Vertex* d,
                          const Vector3& normal, Face*& face) {
  return BuildFace(model, {a, b, c, d}, normal, face);
}

std::int16_t MakeBand(Model* model, const VertexList& lower, const VertexList& upper,
                      FaceList& faces, bool closed) {
  const int count = lower.GetCount();
  if (count != upper.GetCount()) return -2;
  for (int i = 0; i < count; ++i) {
    // With four vertices, i = 3 wraps to j = 0: a closed band makes the fourth quadrilateral
    // there, an open one stops after three.
    const int j = i + 1 < count ? i + 1 : 0;
    if (j == 0 && !closed) break;
    Vertex* a = lower.GetAt(i);
    Vertex* b = lower.GetAt(j);
    Vertex* c = upper.GetAt(j);
    Vertex* d = upper.GetAt(i);
    Face* face;
    // A refused quadrilateral, such as one with a repeated vertex, is left out and the band goes
    // on; the result is still 1.
    if (MakeQuadFace(model, a, b, c, d, TurnNormal(a, b, c), face) == 1) faces.Add(face);
  }
  return 1;
}

std::int16_t MakeFan(Model* model, Vertex* apex, const VertexList& ring, FaceList& faces,
                     std::int16_t mode) {
  const int count = ring.GetCount();
  for (int i = 0; i < count; ++i) {
    Vertex* b = ring.GetAt(i);
    Vertex* c = ring.GetAt((i + 1) % count);
    // Swapping before TurnNormal is called turns the normal over together with the corners, so the
    // triangle faces the other way.
    if (mode != 1) std::swap(b, c);
    Face* face;
    if (MakeTriangleFace(model, apex, b, c, TurnNormal(apex, b, c), face) == 1) faces.Add(face);
  }
  return 1;
}
