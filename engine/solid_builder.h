// Building blocks of faceted solids: faces with one loop of edge uses, each
// edge use owning its vertex. Records are zero-filled; allocation failures
// return none and leave what was built to the caller to free.
#pragma once

#include <cstdint>

struct SolidFace;
struct SolidEdgeUse;
struct SolidVertex;
struct pslist;

// A new face with the given outward normal and no loop.
SolidFace* NcNewFace(float nx, float ny, float nz);
// A new edge use, a ring of one, owning a copy of the vertex.
SolidEdgeUse* NcNewEdgeUse(const SolidVertex& vertex);
// Puts the edge use into the ring after the ring's last one; an empty ring
// (first is none) starts with it.
void NcAppendToRing(SolidEdgeUse*& first, SolidEdgeUse* use);
// Appends a vertex at the end of the face's first loop (a closed ring).
SolidEdgeUse* NcAppendVertex(SolidFace* face, float x, float y, float z, float nx, float ny,
                             float nz);
// The same for a copy of a whole vertex, image point and normal included.
SolidEdgeUse* NcAppendVertexCopy(SolidFace* face, const SolidVertex& vertex);
// A face list built in order: each new face is linked behind the last.
struct NcFaceChain {
  SolidFace* first = nullptr;
  SolidFace* last = nullptr;
  // A new face at the end of the chain, or none when memory ran out.
  SolidFace* Add(float nx, float ny, float nz);
};

// Calls visit(edgeUse) once for every edge use of every loop of a face.
template <class Visit>
void ForEachEdgeUse(SolidFace* face, Visit visit);

// Number of edge uses in the face's loops.
int CountEdgeUses(SolidFace* face);

// Mates the edge uses of one edge shared by two faces. An edge use stands
// for the edge from the previous use's vertex to its own; its mate is the
// neighbouring face's use that lies at its own vertex and is followed by
// the use at its previous vertex. `from` and `back` are the uses at the
// start of the shared edge in each face (from -> from->next runs the edge
// one way, back -> back->next the other way).
void NcPairEdges(SolidEdgeUse* from, SolidEdgeUse* back);
// Pairs every edge of a face list that two faces run in opposite
// directions between the very same points. False when memory ran out.
bool NcPairMatesByPosition(SolidFace* faces);

// A chain of 2-D points (x, y) held as edge uses ended by none, each owning
// a vertex; the vertex normal's y carries a value of the point's own (the
// silhouette's normal height).
struct NcPointChain {
  SolidEdgeUse* first = nullptr;
  SolidEdgeUse* last = nullptr;
  // A new point at the end of the chain, or none when memory ran out.
  SolidEdgeUse* Add(double x, double y, double ny = 0.0);
  // Inserts a copy of `at` right after it; none when memory ran out.
  SolidEdgeUse* InsertCopyAfter(SolidEdgeUse* at);
};

#include "engine/solids_list.h"

template <class Visit>
void ForEachEdgeUse(SolidFace* face, Visit visit) {
  for (SolidEdgeUse* loop = face->loop; loop != nullptr; loop = loop->nextLoop) {
    SolidEdgeUse* use = loop;
    do {
      SolidEdgeUse* next = use->next;
      visit(use);
      use = next;
    } while (use != nullptr && use != loop);
  }
}

// A tool-piece node with no solid yet: primitive type revolved, the given
// solid type, not selected. None when memory ran out.
pslist* NcNewToolNode(std::uint16_t solidType);
