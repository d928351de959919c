/*
 * Registers edges with their model and with both end vertices, so that faces built later on the
 * same two vertices find and share them. FindOrAdd searches through FindBetween before it makes
 * anything: the first loop to ask gets a new edge, the second fills loop2 and a third is refused.
 * BuildSweepFaces writes to a separate sweep model and makes its own vertices there.
 */
#include "modeller/edge.h"

#include "modeller/face.h"
#include "modeller/loop.h"
#include "modeller/model.h"
#include "modeller/surface.h"
#include "modeller/vertex.h"

Edge::Edge(Model* model) {
  // The count is taken before Add, so ids run from 1 and Dump can print 0 for a missing face.
  id = static_cast<std::uint16_t>(model->edges.GetCount() + 1);
  model->edges.Add(this);
}

void Edge::Dump(std::FILE* file, int) const {
  const auto loopId = [](const Loop* loop) { return loop ? int(loop->id) : 0; };
  const auto faceId = [](const Loop* loop) { return loop ? int(loop->face->id) : 0; };
  std::fprintf(file, "\tEdge: %d \n", id);
  std::fprintf(file, "\t\tVertex1: %d\n", vertex1->id);
  std::fprintf(file, "\t\tVertex2: %d\n", vertex2->id);
  std::fprintf(file, "\t\tLoop1: %d  Face1: %d\n", loopId(loop1), faceId(loop1));
  std::fprintf(file, "\t\tLoop2: %d  Face2: %d\n\n", loopId(loop2), faceId(loop2));
}

std::int16_t Edge::FindBetween(const Vertex* first, const Vertex* second, Edge*& edge) {
  edge = nullptr;
  if (!first || !second) return -2;
  for (Edge* candidate : first->edges) {
    if (second->edges.Holds(candidate)) {
      edge = candidate;
      return candidate->loop2 ? 2 : 1;
    }
  }
  return -1;
}

std::int16_t Edge::FindOrAdd(Model* model, Loop* loop, Vertex* first, Vertex* second,
                             Edge*& edge) {
  switch (FindBetween(first, second, edge)) {
    case -2:
      return -2;
    case 2:
      return -1;
    case 1:
      edge->loop2 = loop;
      return 1;
  }
  // FindBetween gave -1. Both vertices have to list the new edge, since a later search accepts
  // only an edge present in both lists.
  edge = new Edge(model);
  edge->vertex1 = first;
  edge->vertex2 = second;
  edge->loop1 = loop;
  first->edges.Add(edge);
  second->edges.Add(edge);
  return 2;
}

void Edge::GetFaces(Face*& face1, Face*& face2) const {
  face1 = loop1 ? loop1->face : nullptr;
  face2 = loop2 ? loop2->face : nullptr;
}

std::int16_t Edge::BuildSweepFaces(Model* sweepModel) {
  if (swept) return -1;
  // The quadrilateral runs along the edge now, back along its old position.
  Vertex* corners[4] = {new Vertex(vertex1->point), new Vertex(vertex2->point),
                        new Vertex(vertex2->previousPoint), new Vertex(vertex1->previousPoint)};
  Vector3 centroid;
  for (Vertex* corner : corners) {
    corner->index = -1;
    corner->id = static_cast<std::uint16_t>(sweepModel->vertices.GetCount() + 1);
    sweepModel->vertices.Add(corner);
    centroid = centroid.Add(corner->point);
  }
  auto* face = new SweepFace(sweepModel, corners[0], corners[1], corners[2], corners[3]);
  // With the edge now from (0,0,0) to (1,0,0) and before at z = -1, side1 is (1,0,0), side2 is
  // (0,0,-1) and their cross product is (0,1,0).
  const Vector3 side1 = corners[1]->point.Subtract(corners[0]->point);
  const Vector3 side2 = corners[2]->point.Subtract(corners[1]->point);
  face->SetSurface(new Surface(centroid.Scale(0.25f), side1.Cross(side2)));
  // Two faces can share the edge; the mark keeps a second call from adding the same quadrilateral
  // again.
  swept = 1;
  return 1;
}
