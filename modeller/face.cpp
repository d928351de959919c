/*
 * Recovers a face's ordered corners from its loop's edges, which may run either way, and builds
 * the bounding box and the point test on that list. GetVertexList is virtual, so a SweepFace,
 * which has corners but no loop, serves both from its own stored list. The point test also reads
 * the surface normal, so SetSurface has to come before it.
 */
#include "modeller/face.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "modeller/edge.h"
#include "modeller/loop.h"
#include "modeller/model.h"
#include "modeller/point_tolerance.h"
#include "modeller/surface.h"
#include "modeller/vertex.h"

namespace {
// A winding within this of a full turn counts as inside; points off the
// face's plane wind less the farther off they lie.
constexpr double kWindingTolerance = 0.001;
constexpr double kOnEdgeAngle = std::numbers::pi - 0.0001;
}  // namespace

Face::Face(Model* model) : model(model) {
  id = static_cast<std::uint16_t>(model->faces.GetCount() + 1);
  model->faces.Add(this);
}

Face::~Face() { delete surface; }

void Face::SetSurface(Surface* plane) {
  // Pass a plane other than the one held: the old one is freed before the new pointer is stored.
  delete surface;
  surface = plane;
}

void Face::Dump(std::FILE* file, int) const {
  const Vector3 normal = GetNormal();
  std::fprintf(file, "Face: %d \n", id);
  std::fprintf(file, "\tTotal Loop count: %d \n", loops.GetCount());
  std::fprintf(file, "\t Surf Normal: %f %f %f\n", normal.x, normal.y, normal.z);
  for (int i = 0; i < loops.GetCount(); ++i) {
    std::fprintf(file, "\tLoop num: %d\tId: %d\n", i, loops.GetAt(i)->id);
  }
  std::fprintf(file, "\n");
}

std::unique_ptr<EdgeList> Face::GetEdges() const {
  auto edges = std::make_unique<EdgeList>(10);
  for (const Loop* loop : loops) edges->Append(loop->edges);
  return edges;
}

std::unique_ptr<VertexList> Face::GetVertexList() const {
  const Loop* loop = loops.GetAt(0);
  auto vertices = std::make_unique<VertexList>(loop ? loop->edges.GetCount() : 1);
  if (!loop) return vertices;
  // Each edge runs either way; the vertex the loop leaves it by is the one
  // it shares with the next edge.
  const int count = loop->edges.GetCount();
  for (int i = 0; i < count; ++i) {
    const Edge* edge = loop->edges.GetAt(i);
    const Edge* next = loop->edges.GetAt((i + 1) % count);
    const bool endsAtSecond = edge->vertex2 == next->vertex1 || edge->vertex2 == next->vertex2;
    // What is added is the vertex the loop enters the edge by. Edges (1,2), (3,2), (3,1) give 1,
    // then 2, because 2 is not on (3,1), then 3.
    vertices->Add(endsAtSecond && count > 1 ? edge->vertex1 : edge->vertex2);
  }
  return vertices;
}

Bbox Face::GetBbox() const { return GetVertexList()->ComputeBbox(); }

Vector3 Face::GetNormal() const { return surface ? surface->normal : Vector3(); }

int Face::ClassifyPoint(const Vector3& point) const {
  const std::unique_ptr<VertexList> vertices = GetVertexList();
  const int count = vertices->GetCount();
  if (count < 3) return -1;
  const Vector3 normal = GetNormal();
  double winding = 0.0;
  for (int i = 0; i < count; ++i) {
    const Vector3& a = vertices->GetAt(i)->point;
    const Vector3& b = vertices->GetAt((i + 1) % count)->point;
    // Corners are settled first, since the direction to a coinciding point has no length to
    // normalise.
    if (Coincides(point, a)) return 0;
    Vector3 toA = a.Subtract(point), toB = b.Subtract(point);
    toA.Normalize();
    toB.Normalize();
    // Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN.
    const double angle = std::acos(std::clamp(toA.Dot(toB), -1.0, 1.0));
    // From a point on a side, the side's ends lie in opposite directions. The sign of that half
    // turn is undecided, so it is not summed.
    if (angle >= kOnEdgeAngle) return 0;
    winding += toA.Cross(toB).Dot(normal) < 0.0 ? -angle : angle;
  }
  // At the centre of a square four quarter turns add up to 2 pi; outside, the turns cancel to
  // about 0. fabs accepts corners listed in either direction.
  return std::fabs(winding) >= 2.0 * std::numbers::pi - kWindingTolerance ? 1 : -1;
}

SweepFace::SweepFace(Model* model, Vertex* a, Vertex* b, Vertex* c, Vertex* d) : Face(model) {
  for (Vertex* corner : {a, b, c, d}) corners.Add(corner);
}

std::unique_ptr<VertexList> SweepFace::GetVertexList() const {
  auto vertices = std::make_unique<VertexList>(4);
  vertices->Append(corners);
  return vertices;
}
