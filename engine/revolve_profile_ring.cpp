#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/arc_steps.h"
#include "engine/engine_state.h"
#include "engine/revolved_solids.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"

namespace {

constexpr int kMaxRevolvedSides = 500;
constexpr int kMinRevolvedSides = 3;
// A revolved solid of a long profile takes fewer sides, so that its faces
// (sides per profile segment) stay within what a cut can sweep in good time.
constexpr int kMaxRevolvedFaces = 250000;

struct Angle {
  double s;
  double c;
};

template <class Visit>
void ForEachChainPoint(SolidEdgeUse* first, Visit visit) {
  for (SolidEdgeUse* p = first; p != nullptr; p = p->next == first ? nullptr : p->next) visit(p);
}

bool OnAxis(const SolidVertex* v) { return std::fabs(v->point[0]) < 0.0001f; }

int RevolvedSides(double radius, double tolerance, int segments) {
  const int sides = tolerance == 0 ? ncEngine.settings.TurnRevSides
                                   : NcArcPieces(radius, tolerance, 2 * std::numbers::pi);
  const int affordable = std::max(kMinRevolvedSides, kMaxRevolvedFaces / std::max(segments, 1));
  return std::clamp(std::min(sides, affordable), kMinRevolvedSides, kMaxRevolvedSides);
}

// True when the chain, closed along the axis, runs counter-clockwise in the
// (radius, height) plane: the material lies to the left of each segment.
bool CounterClockwise(SolidEdgeUse* ring) {
  double twiceArea = 0;
  ForEachChainPoint(ring, [&twiceArea, ring](SolidEdgeUse* p) {
    const float* a = p->vertex->point;
    const float* b = (p->next != nullptr ? p->next : ring)->vertex->point;
    twiceArea += double(a[0]) * b[1] - double(b[0]) * a[1];
  });
  return twiceArea >= 0;
}

class RingRevolver {
 public:
  RingRevolver(pslist* node, bool smooth, bool counterClockwise, int sides)
      : node_(node), smooth_(smooth), counterClockwise_(counterClockwise), sides_(sides) {}

  // One face per sector for the band that the segment p -> q sweeps.
  bool Band(const SolidVertex* p, const SolidVertex* q) {
    if ((p->point[0] == q->point[0] && p->point[1] == q->point[1]) || (OnAxis(p) && OnAxis(q))) return true;
    double nr = q->point[1] - p->point[1];
    double ny = p->point[0] - q->point[0];
    if (!counterClockwise_) {
      nr = -nr;
      ny = -ny;
    }
    const double length = std::hypot(nr, ny);
    nr /= length;
    ny /= length;
    // Corners counter-clockwise about the outward normal.
    const SolidVertex* first = counterClockwise_ ? p : q;
    const SolidVertex* second = counterClockwise_ ? q : p;
    for (int k = 0; k < sides_; ++k) {
      const Angle a0 = AngleAt(k), a1 = AngleAt(k + 1);
      const Angle middle = Normalised({(a0.s + a1.s) / 2, (a0.c + a1.c) / 2});
      SolidFace* face = chain_.Add(static_cast<float>(nr * middle.c), static_cast<float>(ny),
                                   static_cast<float>(nr * middle.s));
      if (face == nullptr) return false;
      face->owner = node_;
      const Corner corners[4] = {{first, a0}, {second, a0}, {second, a1}, {first, a1}};
      for (int i = 0; i < 4; ++i) {
        // A point on the axis is one corner, where the face narrows to a
        // triangle.
        const Corner& next = corners[(i + 1) % 4];
        if (OnAxis(corners[i].point) && next.point == corners[i].point) continue;
        if (!AppendCorner(face, corners[i], middle, nr, ny)) return false;
      }
    }
    return true;
  }

  SolidFace* faces() const { return chain_.first; }

 private:
  Angle AngleAt(int k) const {
    if (k % sides_ == 0) return {0.0, 1.0};
    const double t = 2 * std::numbers::pi * k / sides_;
    return {std::sin(t), std::cos(t)};
  }

  static Angle Normalised(Angle a) {
    const double length = std::hypot(a.s, a.c);
    return length > 0 ? Angle{a.s / length, a.c / length} : Angle{0.0, 1.0};
  }

  struct Corner {
    const SolidVertex* point;
    Angle angle;
  };

  bool AppendCorner(SolidFace* face, const Corner& corner, Angle middle, double nr, double ny) {
    const bool onAxis = OnAxis(corner.point);
    const double r = onAxis ? 0.0 : corner.point->point[0];
    const Angle at = onAxis ? middle : corner.angle;
    float n[3] = {face->normal[0], face->normal[1], face->normal[2]};
    if (smooth_) {
      n[0] = static_cast<float>(nr * at.c);
      n[1] = static_cast<float>(ny);
      n[2] = static_cast<float>(nr * at.s);
    }
    return NcAppendVertex(face, static_cast<float>(r * at.c), corner.point->point[1],
                          static_cast<float>(r * at.s), n[0], n[1], n[2]) != nullptr;
  }

  pslist* node_;
  bool smooth_;
  bool counterClockwise_;
  int sides_;
  NcFaceChain chain_;
};

}  // namespace

bool RevolveProfileRing(SolidEdgeUse* ring, pslist* node, bool smooth, double tolerance) {
  if (ring == nullptr) return false;
  float radius = 0;
  int points = 0;
  ForEachChainPoint(ring, [&radius, &points](SolidEdgeUse* p) {
    radius = std::max(radius, p->vertex->point[0]);
    ++points;
  });
  if (!(radius > 0)) return false;
  RingRevolver revolver(node, smooth, CounterClockwise(ring), RevolvedSides(radius, tolerance, points));
  bool built = true;
  ForEachChainPoint(ring, [&](SolidEdgeUse* p) {
    if (built && p->next != nullptr && p->next != ring) built = revolver.Band(p->vertex, p->next->vertex);
  });
  if (!built || !NcPairMatesByPosition(revolver.faces())) {
    FreeFaceList(revolver.faces());
    return false;
  }
  node->solid = revolver.faces();
  return true;
}
