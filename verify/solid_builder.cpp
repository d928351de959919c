/*
 * Grows solids one face at a time: the chain links a new face behind its last, and each appended
 * vertex joins its face's loop, a closed ring that keeps the order of the calls.
 */
#include "verify/solid_builder.h"

#include "verify/node_pools.h"

SolidFace* NcNewFace(float nx, float ny, float nz) {
  SolidFace* face = NcAllocZeroed<SolidFace>();
  if (face != nullptr) {
    face->normal[0] = nx;
    face->normal[1] = ny;
    face->normal[2] = nz;
  }
  return face;
}

SolidEdgeUse* NcAppendVertex(SolidFace* face, float x, float y, float z, float nx, float ny,
                             float nz) {
  SolidEdgeUse* use = NcAllocZeroed<SolidEdgeUse>();
  SolidVertex* vertex = NcAllocZeroed<SolidVertex>();
  // Either allocation can fail alone, so the other record is freed and the face's ring stays as it
  // was.
  if (use == nullptr || vertex == nullptr) {
    if (use != nullptr) NcFree(use);
    if (vertex != nullptr) NcFree(vertex);
    return nullptr;
  }
  const float values[6] = {x, y, z, nx, ny, nz};
  for (int i = 0; i < 3; ++i) {
    vertex->point[i] = values[i];
    vertex->normal[i] = values[3 + i];
  }
  use->vertex = vertex;
  use->face = face;
  SolidEdgeUse* first = face->loop;
  if (first == nullptr) {
    // A lone edge use is its own neighbour both ways, so first->previous is the last one from the
    // start and appending needs no walk round the ring.
    use->next = use->previous = use;
    face->loop = use;
  } else {
    SolidEdgeUse* last = first->previous;
    last->next = use;
    use->previous = last;
    use->next = first;
    first->previous = use;
  }
  return use;
}

int CountEdgeUses(SolidFace* face) {
  int count = 0;
  ForEachEdgeUse(face, [&count](SolidEdgeUse*) { ++count; });
  return count;
}

SolidFace* NcFaceChain::Add(float nx, float ny, float nz) {
  SolidFace* face = NcNewFace(nx, ny, nz);
  if (face != nullptr) {
    (last != nullptr ? last->next : first) = face;
    last = face;
  }
  return face;
}
