/*
 * Builds a prism from a closed ring of 2D points and a sweep from start to end. The ring is
 * checked for enough corners and turned counter-clockwise, which the side normals depend on. The
 * faces are then made around the local origin, half the sweep length up and down z, and moved into
 * place last. Turning the ring changes the profile's own links.
 */
#include <algorithm>
#include <cmath>

#include "engine/axis_frame.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "engine/primitive_solids.h"
#include "engine/solid_builder.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"

namespace {

struct Direction2 {
  float x;
  float y;
  // Squared length before normalising, so callers can still tell a zero edge from a real one.
  float lengthSquared;
};

// The direction from a to b, normalised when it is not (nearly) zero.
Direction2 Between(const SolidEdgeUse* a, const SolidEdgeUse* b) {
  Direction2 d{b->vertex->point[0] - a->vertex->point[0], b->vertex->point[1] - a->vertex->point[1], 0};
  d.lengthSquared = d.x * d.x + d.y * d.y;
  if (d.lengthSquared > 1e-8f && d.lengthSquared != 1.0f) {
    const float length = std::sqrt(d.lengthSquared);
    d.x /= length;
    d.y /= length;
  }
  return d;
}

// Calls visit(point) for every node of the ring once.
template <class Visit>
void ForEachRingNode(SolidEdgeUse* ring, Visit visit) {
  SolidEdgeUse* node = ring;
  do {
    if (!visit(node)) return;
    // Read after the visit, so a visitor that swaps a node's links sends the walk round the other
    // way, still reaching each node once.
    node = node->next;
  } while (node != ring);
}

bool HasThreeCorners(SolidEdgeUse* ring) {
  int corners = 0;
  ForEachRingNode(ring, [&corners](SolidEdgeUse* p) {
    const Direction2 u = Between(p->previous, p);
    const Direction2 v = Between(p, p->next);
    // A point on a straight edge keeps its direction and does not count. A line traced there and
    // back has two corners and is refused.
    if (std::fabs(u.x - v.x) > 0.0001f || std::fabs(u.y - v.y) > 0.0001f) ++corners;
    return corners < 3;
  });
  return corners >= 3;
}

// Turns the ring counter-clockwise when its turning angles sum negative.
void OrientCounterClockwise(SolidEdgeUse* ring) {
  double total = 0.0;
  ForEachRingNode(ring, [&total](SolidEdgeUse* p) {
    const Direction2 u = Between(p->previous, p);
    const Direction2 v = Between(p, p->next);
    if (u.lengthSquared >= 1e-8f && v.lengthSquared >= 1e-8f) {
      // Rounding can push the dot product just past 1, where acos gives no number.
      const double angle = std::acos(std::clamp(static_cast<double>(u.x * v.x + u.y * v.y), -1.0, 1.0));
      // The cross product's sign tells left turns from right: a counter-clockwise square sums to
      // four times +90 degrees, a clockwise one to -360.
      total += (u.x * v.y - u.y * v.x >= 0.0f) ? angle : -angle;
    }
    return true;
  });
  if (total >= 0.0) return;
  ForEachRingNode(ring, [](SolidEdgeUse* p) {
    std::swap(p->next, p->previous);
    return true;
  });
}

// The frame that places the profile's plane across the sweep vector, with
// local z along the vector; half is half the sweep length.
bool SweepFrame(const ProfilePrimitive* profile, float frame[16], float mid[3], float& half) {
  float d[3];
  for (int i = 0; i < 3; ++i) {
    mid[i] = (profile->start[i] + profile->end[i]) / 2;
    d[i] = profile->start[i] - profile->end[i];
  }
  // Keeps local z from pointing down. The midpoint and half length do not depend on the sense:
  // from (0,0,0) to (0,0,10), d becomes (0,0,10), mid is (0,0,5) and half is 5.
  if (d[2] < 0.0f)
    for (float& value : d) value = -value;
  const float lengthSquared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const float length = std::sqrt(lengthSquared);
  if (lengthSquared > 1e-8f && lengthSquared != 1.0f)
    for (float& value : d) value /= length;
  half = length / 2;
  float a[3] = {0, 1, 0};
  // (0, dz, -dy) is at right angles to d. For a sweep along x it would vanish, so the y axis
  // stands in.
  if (d[1] != 0.0f || d[2] != 0.0f) {
    a[1] = d[2];
    a[2] = -d[1];
    const float aSquared = a[1] * a[1] + a[2] * a[2];
    if (aSquared > 1e-8f && aSquared != 1.0f) {
      const float aLength = std::sqrt(aSquared);
      a[1] /= aLength;
      a[2] /= aLength;
    }
  }
  return BuildAxisFrame(false, a[0], a[1], a[2], d, frame);
}

SolidFace* EndFace(SolidEdgeUse* ring, float z, float nz) {
  SolidFace* face = NcNewFace(0, 0, nz);
  if (face == nullptr) return nullptr;
  bool built = true;
  ForEachRingNode(ring, [&](SolidEdgeUse* p) {
    built = NcAppendVertex(face, p->vertex->point[0], p->vertex->point[1], z, 0, 0, nz) != nullptr;
    return built;
  });
  if (built) return face;
  FreeFaceList(face);
  return nullptr;
}

SolidFace* SideFace(const SolidEdgeUse* p, const SolidEdgeUse* q, float half) {
  const float px = p->vertex->point[0], py = p->vertex->point[1];
  const float qx = q->vertex->point[0], qy = q->vertex->point[1];
  // The edge turned a quarter to the right, which is outward on a counter-clockwise ring: (0,0) to
  // (10,0) gives (0,-1).
  float n[3] = {qy - py, -(qx - px), 0};
  const float lengthSquared = n[0] * n[0] + n[1] * n[1];
  if (lengthSquared < 1e-8f) {
    n[0] = 0;
    n[1] = 1;
  } else if (lengthSquared != 1.0f) {
    const float length = std::sqrt(lengthSquared);
    n[0] /= length;
    n[1] /= length;
  }
  SolidFace* face = NcNewFace(n[0], n[1], n[2]);
  if (face == nullptr) return nullptr;
  if (NcAppendVertex(face, px, py, half, n[0], n[1], n[2]) &&
      NcAppendVertex(face, px, py, -half, n[0], n[1], n[2]) &&
      NcAppendVertex(face, qx, qy, -half, n[0], n[1], n[2]) &&
      NcAppendVertex(face, qx, qy, half, n[0], n[1], n[2]))
    return face;
  FreeFaceList(face);
  return nullptr;
}

// Side faces from the last back to the first, then the bottom, then the top.
SolidFace* BuildPrism(SolidEdgeUse* ring, float half) {
  SolidFace* top = EndFace(ring, half, 1.0f);
  SolidFace* bottom = top != nullptr ? EndFace(ring, -half, -1.0f) : nullptr;
  if (bottom == nullptr) {
    FreeFaceList(top);
    return nullptr;
  }
  // Linking the end faces first lets head reach every face made so far, so a failed side can
  // release them all.
  bottom->next = top;
  SolidFace* head = bottom;
  bool built = true;
  ForEachRingNode(ring, [&](SolidEdgeUse* p) {
    // Each ring point starts one side, even on a straight edge: five points give seven faces with
    // the two ends.
    SolidFace* side = SideFace(p, p->next, half);
    built = side != nullptr;
    if (built) {
      side->next = head;
      head = side;
    }
    return built;
  });
  if (built) return head;
  FreeFaceList(head);
  return nullptr;
}

}  // namespace

SolidFace* NcCreateProfileSolid(ProfilePrimitive* profile) {
  SolidEdgeUse* ring = profile->ring;
  if (ring == nullptr) {
    WriteLogText(NcText(IDS_PROFILE_NULL));
    return nullptr;
  }
  if (!HasThreeCorners(ring)) {
    WriteLogText(NcText(IDS_PROFILE_COLINEAR));
    return nullptr;
  }
  OrientCounterClockwise(ring);
  float frame[16];
  float mid[3];
  float half = 0;
  if (!SweepFrame(profile, frame, mid, half)) {
    WriteLogText(NcText(IDS_PROFILE_SWEEP_ZERO_LENGTH));
    return nullptr;
  }
  SolidFace* faces = BuildPrism(ring, half);
  if (faces == nullptr) {
    WriteLogText(NcText(IDS_PROFILE_SOLID_NO_MEMORY));
    return nullptr;
  }
  PlaceSolid(faces, frame, mid);
  return faces;
}
