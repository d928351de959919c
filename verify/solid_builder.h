// Building blocks of faceted solids: faces with one loop of edge uses, each
// edge use owning its vertex. Records are zero-filled; allocation failures
// return none and leave what was built to the caller to free.
#pragma once

struct SolidFace;
struct SolidEdgeUse;

// A new face with the given outward normal and no loop.
SolidFace* NcNewFace(float nx, float ny, float nz);
// Appends a vertex at the end of the face's first loop (a closed ring).
SolidEdgeUse* NcAppendVertex(SolidFace* face, float x, float y, float z, float nx, float ny,
                             float nz);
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

#include "verify/solids_list.h"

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
