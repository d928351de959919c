/*
 * Small helpers for curved solids: a ring closing on its own start repeats no vertex, and a
 * missing edge is ignored.
 */
#include "modeller/solid_building.h"

#include "modeller/edge.h"
#include "modeller/face_builders.h"

void AddRingVertex(Model* model, const Vector3& point, VertexList& ring) {
  Vertex* vertex;
  if (VertexFindOrAdd(model, point, vertex, true) == 1) ring.Add(vertex);
}

void MarkSmooth(const Vertex* a, const Vertex* b) {
  Edge* edge;
  if (Edge::FindBetween(a, b, edge) > 0) edge->smooth = 1;
}
