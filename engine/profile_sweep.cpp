#include "engine/profile_sweep.h"

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "engine/primitive_solids.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/verification_log.h"
#include "graphics/drawing_primitives.h"
#include "resources/string_table.h"

namespace {

// Appends a ring node holding (x, y) to the primitive's ring.
bool AppendRingPoint(ProfilePrimitive* profile, float x, float y) {
  SolidEdgeUse* node = NcAllocZeroed<SolidEdgeUse>();
  SolidVertex* vertex = NcAllocZeroed<SolidVertex>();
  if (node == nullptr || vertex == nullptr) {
    if (node != nullptr) NcFree(node);
    if (vertex != nullptr) NcFree(vertex);
    return false;
  }
  vertex->point[0] = x;
  vertex->point[1] = y;
  node->vertex = vertex;
  if (profile->ring == nullptr) {
    node->next = node->previous = node;
    profile->ring = node;
  } else {
    SolidEdgeUse* last = profile->ring->previous;
    last->next = node;
    node->previous = last;
    node->next = profile->ring;
    profile->ring->previous = node;
  }
  return true;
}

pslist* NewProfileNode(const double start[3], const double end[3], std::uint16_t solidType) {
  pslist* node = NcAllocZeroed<pslist>();
  ProfilePrimitive* profile = NcAllocZeroed<ProfilePrimitive>();
  if (node == nullptr || profile == nullptr) {
    if (node != nullptr) NcFree(node);
    if (profile != nullptr) NcFree(profile);
    return nullptr;
  }
  for (int i = 0; i < 3; ++i) {
    profile->start[i] = static_cast<float>(start[i]);
    profile->end[i] = static_cast<float>(end[i]);
  }
  node->primitive = profile;
  node->primitiveType = kNcPrimProfile;
  node->solidType = solidType;
  for (NcProfilePoint* point = ncEngine.profileHead; point != nullptr; point = point->next) {
    if (!AppendRingPoint(profile, point->x, point->y)) {
      FreeSolid(node);
      return nullptr;
    }
  }
  return node;
}

}  // namespace

bool NcAppendProfilePoint(float x, float y) {
  NcProfilePoint* point = NcAllocZeroed<NcProfilePoint>();
  if (point == nullptr) return false;
  point->x = x;
  point->y = y;
  (ncEngine.profileLast != nullptr ? ncEngine.profileLast->next : ncEngine.profileHead) = point;
  ncEngine.profileLast = point;
  ++ncEngine.profileCount;
  return true;
}

void FreeProfilePoints() {
  if (ncEngine.profileHead == nullptr) return;
  while (NcProfilePoint* point = ncEngine.profileHead) {
    ncEngine.profileHead = point->next;
    NcFree(point);
  }
  ncEngine.profileLast = nullptr;
  ncEngine.profileCount = 1;
}

void DrawProfilePoints() {
  for (NcProfilePoint* point = ncEngine.profileHead; point != nullptr; point = point->next) {
    if (point->next == nullptr) {
      Point3(point->x, point->y, 0.0f);
    } else {
      Move2(point->x, point->y);
      Draw2(point->next->x, point->next->y);
    }
  }
}

bool NcCreateProfileSweep(double startX, double startY, double startZ, double endX, double endY,
                          double endZ, std::uint16_t solidType) {
  const double start[3] = {startX, startY, startZ};
  const double end[3] = {endX, endY, endZ};
  double lengthSquared = 0.0;
  for (int i = 0; i < 3; ++i) lengthSquared += (end[i] - start[i]) * (end[i] - start[i]);
  if (lengthSquared < 1e-8) {
    BeepIfEnabled();
    WriteLogText(NcText(IDS_PROFILE_SWEEP_ZERO_LENGTH));
    ShowStatusText(NcText(IDS_PROFILE_SWEEP_ZERO_LENGTH));
    return false;
  }
  pslist* node = NewProfileNode(start, end, solidType);
  if (node == nullptr) {
    WriteLogText(NcText(IDS_PROFILE_SWEEP_NO_MEMORY));
    return false;
  }
  node->solid = NcCreateProfileSolid(static_cast<ProfilePrimitive*>(node->primitive));
  if (node->solid == nullptr) {
    FreeSolid(node);
    return false;
  }
  NcAppendSolid(node);
  FreeProfilePoints();
  return true;
}
