/*
 * Releases solids from the outside in: a solid gives up its faces, each face its loops, each loop
 * its edge uses with their vertices, and then the primitive goes according to its type. Every walk
 * reads the link to the next record before releasing the current one.
 */
#include <cstring>

#include "engine/engine_state.h"
#include "engine/node_pools.h"
#include "engine/solids_list.h"

// Takes a closed ring as well as a chain ending in null. Each vertex goes with its edge use, so
// two uses must not share one.
void FreeEdgeUses(SolidEdgeUse* first) {
  SolidEdgeUse* use = first;
  while (use != nullptr) {
    SolidEdgeUse* next = use->next;
    NcFree(use->vertex);
    NcFree(use);
    use = next == first ? nullptr : next;
  }
}

namespace {

void FreePrimitive(pslist* node) {
  void* primitive = node->primitive;
  if (primitive == nullptr) return;
  switch (node->primitiveType) {
    case kNcPrimBox:
      NcFree(static_cast<BoxPrimitive*>(primitive));
      break;
    case kNcPrimCylinder:
      NcFree(static_cast<CylinderPrimitive*>(primitive));
      break;
    case kNcPrimProfile: {
      auto* profile = static_cast<ProfilePrimitive*>(primitive);
      FreeEdgeUses(profile->ring);
      NcFree(profile);
      break;
    }
    case kNcPrimFaceList:
      // The primitive may be the very face list that FreeSolid has just released through
      // node->solid; the test prevents a second release.
      if (primitive != node->solid) FreeFaceList(static_cast<SolidFace*>(primitive));
      break;
    case kNcPrimStl:
      // This primitive is a C string, and the size includes its terminating zero.
      nc_free(std::strlen(static_cast<char*>(primitive)) + 1, primitive);
      break;
    case kNcPrimRevolved:
      FreeEdgeUses(static_cast<SolidEdgeUse*>(primitive));
      break;
    default:
      break;
  }
}

}  // namespace

void FreeFaceList(SolidFace* faces) {
  while (faces != nullptr) {
    SolidFace* nextFace = faces->next;
    SolidEdgeUse* loop = faces->loop;
    while (loop != nullptr) {
      // The link to the next loop sits in the loop's first edge use, so it must be saved before
      // that is released.
      SolidEdgeUse* nextLoop = loop->nextLoop;
      FreeEdgeUses(loop);
      loop = nextLoop;
    }
    NcFree(faces);
    faces = nextFace;
  }
}

void FreeSolid(pslist* node) {
  if (node == nullptr) return;
  FreeFaceList(node->solid);
  FreePrimitive(node);
  NcFree(node);
}

void FreeSolidChain(pslist* node) {
  while (node != nullptr) {
    pslist* next = node->next;
    FreeSolid(node);
    node = next;
  }
}

void FreeSolidsList() {
  while (pslist* node = ncEngine.solids) {
    // Moving the head on first keeps the list from ever pointing at a released solid.
    ncEngine.solids = node->next;
    FreeSolid(node);
  }
}
