/*
 * Keeps a corner's present and previous positions through transforms, and prints the corner with
 * its neighbours on request.
 */
#include "modeller/vertex.h"

#include "modeller/edge.h"

Vertex::Vertex(const Vector3& point) : point(point), previousPoint(point) {}

void Vertex::Transform(const Matrix4& m) {
  // Must be saved before point changes; the next Transform overwrites it, so one step back is
  // remembered.
  previousPoint = point;
  point.Transform(m);
}

void Vertex::Dump(std::FILE* file, int level) const {
  std::fprintf(file, "Vertex: %d \n\tPoint: %f %f %f\n", id, point.x, point.y, point.z);
  if (level >= 2) {
    std::fprintf(file, "\t\t\tTotal edge count: %d \n", edges.GetCount());
    for (const Edge* edge : edges) {
      std::fprintf(file, "\t\tEdge Id: %d\n", edge->id);
      // This vertex may be either end of the edge, so the other end is picked by comparison.
      const Vertex* other = edge->vertex1 == this ? edge->vertex2 : edge->vertex1;
      std::fprintf(file, "\t\t\tVertex: %d \n\t\t\tPoint: %f %f %f\n", other->id, other->point.x,
                   other->point.y, other->point.z);
    }
  }
  std::fprintf(file, "\n");
}
