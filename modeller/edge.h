// Edge: the segment between two vertices, shared by the loops of at most two
// faces. The first loop is the one that made it; its vertices run in that
// loop's order.
#pragma once

#include <cstdint>
#include <cstdio>

#include "modeller/entity.h"

class Face;
class Loop;
class Model;
class Vertex;

class Edge : public Entity {
 public:
  // Numbered after the model's edges and added to them.
  explicit Edge(Model* model);

  int GetClassCode() const override { return kEdgeClass; }
  String GetName() const override { return GeneratedName("Edge"); }
  void Dump(std::FILE* file, int level) const;

  // The first edge in both vertices' edge lists: 2 when it has both loops, 1
  // when it has one, -1 when there is none, -2 when a vertex is missing.
  static std::int16_t FindBetween(const Vertex* first, const Vertex* second, Edge*& edge);
  // The edge between the vertices for loop: a new edge (2), the existing
  // edge taking loop as its second loop (1), -1 when the edge has two loops
  // already (left as it is), -2 when a vertex is missing. edge is set in
  // every case but -2.
  static std::int16_t FindOrAdd(Model* model, Loop* loop, Vertex* first, Vertex* second,
                                Edge*& edge);

  // The faces of the two loops; null for a missing loop.
  void GetFaces(Face*& face1, Face*& face2) const;
  // Adds to sweepModel the quadrilateral between the edge's previous and
  // current positions and marks the edge swept. -1 when it is swept already.
  std::int16_t BuildSweepFaces(Model* sweepModel);

  Loop* loop1 = nullptr;
  Loop* loop2 = nullptr;
  Vertex* vertex1 = nullptr;
  Vertex* vertex2 = nullptr;
  // Between two facets of one curved surface: shaded as one surface.
  std::uint8_t smooth = 0;
  std::uint8_t swept = 0;
};
