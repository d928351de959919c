#include "modeller/loop.h"

#include "modeller/edge.h"
#include "modeller/face.h"
#include "modeller/model.h"
#include "modeller/vertex.h"

Loop::Loop(Face* face, int edgeCapacity) : face(face), edges(edgeCapacity) {
  id = static_cast<std::uint16_t>(face->model->loops.GetCount() + 1);
  face->model->loops.Add(this);
  face->loops.Add(this);
}

void Loop::Dump(std::FILE* file, int) const {
  std::fprintf(file, "Loop: %d \n", id);
  std::fprintf(file, "Loop is interior: %d \n", interior);
  std::fprintf(file, "\tTotal edge count: %d \n", edges.GetCount());
  for (const Edge* edge : edges) {
    std::fprintf(file, "\tEdge Id: %d\n", edge->id);
    std::fprintf(file, "\t\t vertex id: %d\n", edge->vertex1->id);
    std::fprintf(file, "\t\t vertex id: %d\n", edge->vertex2->id);
  }
  std::fprintf(file, "\n");
}
