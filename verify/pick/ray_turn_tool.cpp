// The ray against a turning tool: every profile segment revolves about the
// model Z axis, a profile point (p, q) lying at height z + p and radius
// x + q of the motion's tip. A move is met through the outline its
// profile sweeps, split at the spindle axis.
#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "engine/profile_segment.h"
#include "engine/toolpath.h"
#include "foundation/ray_intersections.h"
#include "verify/cut/turning_outline.h"
#include "verify/pick/picking.h"
#include "verify/pick/ray_hits.h"

namespace {

constexpr double kPi = std::numbers::pi;
// A turning hit further than this from the grid's point belongs to
// another surface.
constexpr double kTurnHitReach = 0.2;

void AddNegated(NcRayHits& hits, double* t, double (*normal)[3], int count, bool negate) {
  for (int i = 0; negate && i < count; ++i)
    for (double& component : normal[i]) component = -component;
  hits.Add(t, normal, count);
}

// Profile segments and outline pieces alike: start, end and centre as
// (p, q), and the segment type.
template <class Segment>
void AddSegmentHits(const double o[3], const double d[3], const Segment& s, const ClMotion& motion,
                    NcRayHits& hits) {
  const double x = motion.tip[0], z = motion.tip[2];
  const double p0 = s.start[0], q0 = s.start[1], p1 = s.end[0], q1 = s.end[1];
  const double xAxis[3] = {1, 0, 0}, yAxis[3] = {0, 1, 0}, zAxis[3] = {0, 0, 1};
  const double base[3] = {0, 0, z + p0}, top[3] = {0, 0, z + p1};
  double t[4], normal[4][3];
  switch (s.type) {
    case kProfileFlatLine: {
      const double n[3] = {0, 0, q1 >= q0 ? -1.0 : 1.0};
      hits.Add(t, normal, RayAnnulus(o, d, base, n, x + q0, x + q1, t, normal[0]));
      break;
    }
    case kProfileSlopedLine:
      AddNegated(hits, t, normal, RayConeSector(o, d, base, top, x + q0, x + q1, xAxis, -kPi, kPi, t, normal),
                 p1 > p0);
      break;
    case kProfileCylinderLine:
      AddNegated(hits, t, normal,
                 RayCylinderSector(o, d, base, top, x + q0, xAxis, -kPi, kPi, yAxis, 1, t, normal), p1 > p0);
      break;
    case kProfileInsertArc: {
      const double pc = s.centre[0], qc = s.centre[1];
      const double centre[3] = {0, 0, z + pc};
      const double a0 = std::atan2(p1 - pc, q1 - qc), a1 = std::atan2(p0 - pc, q0 - qc);
      hits.Add(t, normal,
               RayTorusSector(o, d, centre, xAxis, yAxis, zAxis, x + qc, std::hypot(p0 - pc, q0 - qc), 0, 0,
                              2 * kPi, std::min(a0, a1), std::max(a0, a1), t, normal));
      break;
    }
    default:  // the other arcs have no surface to meet
      break;
  }
}

// The hits of the outline one profile chain sweeps over the move to
// `next`; none when the outline cannot be had.
void AddSweptHits(const double o[3], const double d[3], const ProfileSegment* chain, const ClMotion& motion,
                  const ClMotion& next, NcRayHits& hits) {
  NcTurnChain outline, first, second;
  try {
    if (!SweptProfileOutline(chain, static_cast<double>(next.tip[2]) - motion.tip[2],
                             static_cast<double>(next.tip[0]) - motion.tip[0], outline) ||
        !SplitProfileAtHeight(outline, -static_cast<double>(motion.tip[0]), first, second))
      return;
  } catch (const std::bad_alloc&) {
    return;
  }
  for (const NcTurnChain* part : {&first, &second})
    for (const NcTurnPiece& piece : *part) AddSegmentHits(o, d, piece, motion, hits);
}

}  // namespace

void IntersectRayTurnTool(const double origin[3], const double direction[3], const ClTool* tool,
                          const ClMotion* motion, double point[3], double normal[3], int* result) {
  *result = kNcRayMissed;
  if (tool == nullptr || motion == nullptr) return;
  NcRayHits hits;
  for (const ProfileNode* node = tool->profile; node != nullptr; node = node->next) {
    if (motion->next != nullptr) {
      AddSweptHits(origin, direction, node->first, *motion, *motion->next, hits);
      continue;
    }
    for (const ProfileSegment* s = node->first; s != nullptr; s = s->next)
      if (s->flag == 0) AddSegmentHits(origin, direction, *s, *motion, hits);
  }
  const int best = hits.Nearest();
  if (best < 0 || std::fabs(hits.T(best)) > kTurnHitReach) return;
  *result = NcNearestHit(hits, NcVec::Of(origin), NcVec::Of(direction), kNcRayTurnTool, point, normal);
}
