#include <cmath>
#include <numbers>

#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "verify/pick/picking.h"
#include "verify/pick/ray_hits.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The winding angle of the face's loops about point h in the face's plane,
// in the frame of its first edge u and w = n x u.
double WindingAbout(const SolidFace* face, NcVec h, NcVec u, NcVec w) {
  double sum = 0;
  const double hu = Dot(u, h), hw = Dot(w, h);
  for (const SolidEdgeUse* loop = face->loop; loop != nullptr; loop = loop->nextLoop) {
    auto angleOf = [&](const SolidEdgeUse* use) {
      const NcVec q = NcVec::Of(use->vertex->point);
      return std::atan2(Dot(w, q) - hw, Dot(u, q) - hu);
    };
    double previous = angleOf(loop);
    const SolidEdgeUse* use = loop;
    do {
      use = use->next;
      if (use == nullptr) break;
      double current = angleOf(use);
      if (previous - current > kPi) previous -= 2 * kPi;
      if (current - previous > kPi) current -= 2 * kPi;
      sum += current - previous;
      previous = current;
    } while (use != loop);
  }
  return sum;
}

// Adds the hit of the ray with the face's plane when it lies inside the
// face's loops.
void AddFaceHit(const SolidFace* face, NcVec origin, NcVec direction, NcRayHits& hits) {
  const SolidEdgeUse* first = face->loop;
  if (first == nullptr || first->next == nullptr) return;
  const NcVec n = NcVec::Of(face->normal);
  const double facing = Dot(direction, n);
  if (std::fabs(facing) < 1e-8) return;
  const NcVec v0 = NcVec::Of(first->vertex->point);
  const double t = Dot(v0 - origin, n) / facing;
  const NcVec h = origin + direction * t;
  const NcVec u = NcVec::Of(first->next->vertex->point) - v0;
  if (std::fabs(WindingAbout(face, h, u, Cross(n, u))) < kPi) return;
  double normal[1][3];
  n.Store(normal[0]);
  hits.Add(&t, normal, 1);
}

}  // namespace

void IntersectRaySolids(const double origin[3], const double direction[3], double point[3],
                        double normal[3], int* result) {
  const NcVec o = NcVec::Of(origin), d = NcVec::Of(direction);
  NcRayHits hits;
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) {
    if (node->solidType != kNcSolidStock && node->solidType != kNcSolidFixture) continue;
    for (const SolidFace* face = node->solid; face != nullptr; face = face->next)
      AddFaceHit(face, o, d, hits);
  }
  *result = NcNearestHit(hits, o, d, kNcRaySurface, point, normal);
}
