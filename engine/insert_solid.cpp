#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "engine/arc_steps.h"
#include "engine/engine_state.h"
#include "engine/profile_segment.h"
#include "engine/revolved_solids.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"

namespace {

using Point = std::array<double, 2>;

// The outline of a profile chain: every segment's start and, along arcs,
// the points between the chords within the tolerance, the same points as
// the turning cut sweeps. Repeated points are dropped.
std::vector<Point> OutlinePoints(const ProfileSegment* chain, double tolerance) {
  std::vector<Point> points;
  auto add = [&points](double x, double y) {
    if (points.empty() || points.back()[0] != x || points.back()[1] != y) points.push_back({x, y});
    return true;
  };
  for (const ProfileSegment* s = chain; s != nullptr; s = s->next) {
    if (s->flag != 0) continue;
    add(s->start[0], s->start[1]);
    if (IsProfileArc(s->type)) NcForEachChordPoint(NcProfileSegmentArc(*s), tolerance, add);
  }
  while (points.size() > 1 && points.back() == points.front()) points.pop_back();
  return points;
}

bool CounterClockwise(const std::vector<Point>& points) {
  double twiceArea = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    const Point& q = points[(i + 1) % points.size()];
    twiceArea += p[0] * q[1] - q[0] * p[1];
  }
  return twiceArea >= 0;
}

// A profile point (x, y) at a height lies at local (y, height, x).
bool AppendAt(SolidFace* face, const Point& p, double height, const float* n) {
  return NcAppendVertex(face, static_cast<float>(p[1]), static_cast<float>(height), static_cast<float>(p[0]),
                        n[0], n[1], n[2]) != nullptr;
}

class PrismBuilder {
 public:
  PrismBuilder(const std::vector<Point>& ring, double lower, double upper, pslist* node)
      : ring_(ring), lower_(lower), upper_(upper), node_(node) {}

  // Top, bottom, then one side face per ring edge; false when memory ran out.
  bool Build() {
    if (!Cap(upper_, 1.0f) || !Cap(lower_, -1.0f)) return false;
    for (std::size_t i = 0; i < ring_.size(); ++i)
      if (!Side(ring_[i], ring_[(i + 1) % ring_.size()])) return false;
    return NcPairMatesByPosition(chain_.first);
  }

  SolidFace* faces() const { return chain_.first; }

 private:
  bool Cap(double height, float ny) {
    SolidFace* face = Face(0, ny, 0);
    if (face == nullptr) return false;
    const std::size_t n = ring_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (!AppendAt(face, ring_[ny > 0 ? i : n - 1 - i], height, face->normal)) return false;
    return true;
  }

  bool Side(const Point& p, const Point& q) {
    float n[3] = {static_cast<float>(p[0] - q[0]), 0, static_cast<float>(q[1] - p[1])};
    const float length = std::hypot(n[0], n[2]);
    if (length > 0) {
      n[0] /= length;
      n[2] /= length;
    }
    SolidFace* face = Face(n[0], n[1], n[2]);
    return face != nullptr && AppendAt(face, p, upper_, n) && AppendAt(face, p, lower_, n) &&
           AppendAt(face, q, lower_, n) && AppendAt(face, q, upper_, n);
  }

  SolidFace* Face(float nx, float ny, float nz) {
    SolidFace* face = chain_.Add(nx, ny, nz);
    if (face != nullptr) face->owner = node_;
    return face;
  }

  const std::vector<Point>& ring_;
  double lower_;
  double upper_;
  pslist* node_;
  NcFaceChain chain_;
};

// The prism node of one profile chain; none when the chain has fewer than
// three points (*failed stays false) or memory ran out (*failed set).
pslist* PrismNode(const ProfileSegment* chain, double lower, double upper, std::uint16_t solidType,
                  bool* failed) {
  std::vector<Point> ring = OutlinePoints(chain, ncEngine.settings.TurnToolTolr);
  if (ring.size() < 3) return nullptr;
  if (!CounterClockwise(ring)) std::reverse(ring.begin(), ring.end());
  pslist* node = NcNewToolNode(solidType);
  if (node == nullptr) {
    *failed = true;
    return nullptr;
  }
  node->primitiveType = kNcPrimProfile;
  PrismBuilder builder(ring, lower, upper, node);
  const bool built = builder.Build();
  node->solid = builder.faces();
  if (built) return node;
  FreeSolid(node);
  *failed = true;
  return nullptr;
}

}  // namespace

bool MakeRevolvedSolid(const ProfileNode* profiles, double lower, double upper, std::uint16_t solidType,
                       pslist** out) {
  pslist* first = nullptr;
  pslist* last = nullptr;
  bool failed = false;
  try {
    for (const ProfileNode* profile = profiles; profile != nullptr && !failed; profile = profile->next) {
      pslist* node = PrismNode(profile->first, lower, upper, solidType, &failed);
      if (node == nullptr) continue;
      (last != nullptr ? last->next : first) = node;
      last = node;
    }
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  if (failed) {
    FreeSolidChain(first);
    return false;
  }
  *out = first;
  return true;
}
