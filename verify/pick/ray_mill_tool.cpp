// The ray against a milling cutter swept over one straight motion. The
// envelope is put together from the surfaces of revolution of the tool's
// profile segments at the start and at the end of the move, the flank
// pieces that join them, and the bands swept by the circles where two
// segments meet.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/profile_segment.h"
#include "engine/toolpath.h"
#include "foundation/ray_intersections.h"
#include "verify/pick/picking.h"
#include "verify/pick/ray_hits.h"

namespace {

constexpr double kPi = std::numbers::pi;
// One tolerance serves for lengths, sines, angles and axis components alike.
constexpr double kTiny = 1e-8;

// Which pieces of a segment's envelope are tested.
struct PieceFlags {
  // Start or end means the piece's surface is tested at that one tool position. Flanks means it is
  // split between both positions, and is then set alone. Joint compares the flags of two
  // neighbours to find the gap between them.
  bool start = false, end = false, flanks = false;
};

// The move as the pieces see it: start tip m, end tip p, unit axis a,
// unit travel d, e and f = a x e across the axis; c = d . a and theta its
// angle.
struct MoveFrame {
  // The vector f is the part of the travel square to the axis, made unit length, so it points to
  // the leading side of the tool. Without a move d stays zero and e and f are an arbitrary pair
  // across the axis.
  NcVec m, p, a, d, e, f;
  double c = 1, theta = 0;
  bool moving = false;  // there is an end position
};

// A unit vector perpendicular to a: 1 in the two smaller places.
NcVec PerpendicularTo(NcVec a) {
  const double v[3] = {a.x, a.y, a.z};
  int k = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(v[i]) > std::fabs(v[k])) k = i;
  double e[3] = {1, 1, 1};
  // Makes the dot product with a zero. Dividing by the largest component keeps this stable, and a
  // must not be zero. For a = (0, 0, 1) the result is (1, 1, 0) before it is brought to unit
  // length.
  e[k] = -(v[(k + 1) % 3] + v[(k + 2) % 3]) / v[k];
  return Unit(NcVec::Of(e));
}

bool SameAxis(const ClMotion& a, const ClMotion& b) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(static_cast<double>(a.axis[i]) - b.axis[i]) > kTiny) return false;
  return true;
}

// False when the move cannot be swept: no axis, or the axis changes.
bool BuildMoveFrame(const ClMotion* start, MoveFrame& frame) {
  frame.a = Unit(NcVec::Of(start->axis));
  if (Length(frame.a) == 0) return false;
  frame.m = frame.p = NcVec::Of(start->tip);
  const ClMotion* next = start->next;
  if (next != nullptr) {
    // The pieces below use one axis for both ends of the move, so a move that turns the tool is
    // refused and the caller reports a miss.
    if (!SameAxis(*start, *next)) return false;
    const NcVec travel = NcVec::Of(next->tip) - frame.m;
    // A move of no length sweeps nothing beyond the tool at its start.
    frame.moving = Length(travel) > 0;
  }
  if (frame.moving) {
    frame.p = NcVec::Of(next->tip);
    frame.d = Unit(frame.p - frame.m);
    // Rounding can push the dot product of two unit vectors just past 1, where acos would give
    // NaN.
    frame.c = std::clamp(Dot(frame.d, frame.a), -1.0, 1.0);
    frame.theta = std::acos(frame.c);
  }
  const NcVec across = Cross(frame.d, frame.a);
  // Travel along the axis gives a cross product of almost zero, whose direction would be noise.
  // The tool is round, so any perpendicular serves then.
  const bool along = std::fabs(across.x) < kTiny && std::fabs(across.y) < kTiny && std::fabs(across.z) < kTiny;
  frame.e = frame.moving && !along ? Unit(across) : PerpendicularTo(frame.a);
  frame.f = Cross(frame.a, frame.e);
  return true;
}

// Travel up the axis leaves the surface of the tool at the start, travel
// down it the surface at the end.
PieceFlags StartOrEnd(const MoveFrame& move) {
  PieceFlags flags;
  flags.end = move.c < 0;
  flags.start = move.c > 0;
  return flags;
}

class MillToolPicker {
 public:
  MillToolPicker(NcVec origin, NcVec direction, const MoveFrame& move)
      : o_(origin), d_(direction), move_(move) {}

  // Adds the segment's hits and returns where its surface was placed, which Joint needs for the
  // next segment. Profile points are (radius, height along the axis). An unlisted type adds no
  // hits and returns no flags, so it gets no joint bands either.
  PieceFlags Test(const ProfileSegment& s) {
    const double r0 = s.start[0], h0 = s.start[1], r1 = s.end[0], h1 = s.end[1];
    const double rc = s.centre[0], hc = s.centre[1];
    switch (s.type) {
      case kProfileFlatLine: return Flat(r0, h0, r1);
      case kProfileSlopedLine: return Cone(r0, h0, r1, h1);
      case kProfileCylinderLine: return Cylinder(r0, h0, h1);
      case kProfileCounterClockwiseAxisArc: return Sphere(h0, r1, h1, rc, hc);
      case kProfileClockwiseArc:
      case kProfileInsertArc: return Torus(s.type, r0, h0, r1, h1, rc, hc);
      default: return {};
    }
  }

  // The band swept by the circle where a segment meets the one before it.
  void Joint(const ProfileSegment& s, PieceFlags before, PieceFlags flags) {
    const NcVec base = move_.m + move_.a * s.start[1], top = move_.p + move_.a * s.start[1];
    const double r = s.start[0];
    auto either = [](bool a1, bool b1, bool a2, bool b2) { return (a1 && b2) || (a2 && b1); };
    // The neighbours lie whole at opposite ends, so the full circle sweeps the gap. In a plunge of
    // a flat end mill the floor is at the end and the barrel at the start; for a plunge of 10 the
    // band between them is 10 long.
    if (either(before.start, before.end, flags.start, flags.end))
      Cylinder(base, top, r, move_.e, -kPi, kPi, move_.f, true);
    // One neighbour is split and the other lies whole at the start. The split one has its leading
    // side at the end, so only the half circle round f has a gap to bridge.
    if (either(before.flanks, before.start, flags.flanks, flags.start))
      Cylinder(base, top, r, move_.f, -kPi / 2, kPi / 2, flags.flanks ? move_.e : -move_.e, true);
    // The mirrored case: the whole neighbour is at the end and the split one has its trailing side
    // at the start, which leaves the half circle round -f.
    if (either(before.flanks, before.end, flags.flanks, flags.end))
      Cylinder(base, top, r, -move_.f, -kPi / 2, kPi / 2, move_.e, true);
  }

  const NcRayHits& Hits() const { return hits_; }

 private:
  NcVec At(NcVec tip, double h) const { return tip + move_.a * h; }

  PieceFlags Flat(double r0, double h0, double r1) {
    // Normals point from the remaining stock into the space the tool has cut. A bottom face
    // running outwards, such as radius 0 to 5, therefore gets +a, up the tool.
    const NcVec n = r1 > r0 ? move_.a : -move_.a;
    PieceFlags flags;
    (move_.moving && Dot(n, move_.d) < -kTiny ? flags.end : flags.start) = true;
    const NcVec centre = At(flags.end ? move_.p : move_.m, h0);
    double t, normal[1][3];
    double cv[3], nv[3], none[3] = {0, 0, 0};
    centre.Store(cv), n.Store(nv);
    hits_.Add(&t, normal, RayDisc(O(), D(), cv, nv, std::max(r0, r1), none, &t, normal[0]));
    return flags;
  }

  PieceFlags Cone(double r0, double h0, double r1, double h1) {
    PieceFlags flags;
    const double across = (h1 - h0) * std::sin(move_.theta);
    // The cosine of the angle, measured from f, at which the cone's surface runs parallel to the
    // travel. A ratio of 1 or more means there is no such line; 2.0 forces that result when the
    // divisor is near zero.
    const double ratio = std::fabs(across) >= kTiny ? (r1 - r0) * move_.c / across : 2.0;
    if (move_.moving && std::fabs(ratio) < 0.99999999) {
      flags.flanks = true;
      const double beta = std::acos(ratio);
      // The trailing sector stays at the start and the leading one goes to the end. For a cone
      // widening by 5 over a height of 5, travelling at 60 degrees to the axis, the ratio is 0.577
      // and beta about 54.7 degrees: the end gets 54.7 degrees either side of f, the start 125.3
      // either side of -f.
      ConeAt(move_.m, r0, h0, r1, h1, -move_.f, -(kPi - beta), kPi - beta);
      ConeAt(move_.p, r0, h0, r1, h1, move_.f, -beta, beta);
      // The heights differ here, since the ratio test lets through only a divisor of at least
      // kTiny.
      const double slope = (r1 - r0) / (h1 - h0);
      for (double side : {1.0, -1.0}) {
        // A flat patch joins the two cones along each line where the surface is parallel to the
        // travel. Its normal is square to both the travel and the cone's side line, and points
        // towards the axis.
        const NcVec u = move_.f * std::cos(beta) + move_.e * (side * std::sin(beta));
        Patch(move_.m + u * r0 + move_.a * h0, Unit(move_.a * slope - u), move_.p - move_.m,
              u * (r1 - r0) + move_.a * (h1 - h0));
      }
      return flags;
    }
    flags = Ends();
    if (flags.start) ConeAt(move_.m, r0, h0, r1, h1, move_.e, -kPi, kPi);
    if (flags.end) ConeAt(move_.p, r0, h0, r1, h1, move_.e, -kPi, kPi);
    return flags;
  }

  PieceFlags Cylinder(double r0, double h0, double h1) {
    PieceFlags flags;
    // With travel across the axis each end keeps half the barrel, and two flat patches at +e and
    // -e join the halves. Travel along the axis leaves the barrel's own shape, so one full barrel
    // is enough and Joint adds the length of the move.
    if (move_.moving && std::fabs(std::sin(move_.theta)) > kTiny) {
      flags.flanks = true;
      Cylinder(At(move_.m, h0), At(move_.m, h1), r0, -move_.e, 0, kPi, move_.f, true);
      Cylinder(At(move_.p, h0), At(move_.p, h1), r0, -move_.e, -kPi, 0, move_.f, true);
      const NcVec height = move_.a * (h1 - h0);
      Patch(At(move_.m, h0) + move_.e * r0, -move_.e, move_.p - move_.m, height);
      Patch(At(move_.m, h0) - move_.e * r0, move_.e, move_.p - move_.m, height);
      return flags;
    }
    flags.start = true;
    Cylinder(At(move_.m, h0), At(move_.m, h1), r0, move_.e, -kPi, kPi, move_.f, true);
    return flags;
  }

  PieceFlags Sphere(double h0, double r1, double h1, double rc, double hc) {
    PieceFlags flags;
    // The arc starts at the sphere's lowest point on the axis, so the radius is a plain height
    // difference. Alpha is the cap's opening measured from straight down: an end level with the
    // centre gives 90 degrees.
    const double alpha = std::atan2(r1 - rc, hc - h1), radius = hc - h0;
    const NcVec zero;
    // The cap is split only if it reaches round to where its surface is parallel to the travel.
    // With an alpha of 30 degrees, travel at 70 degrees to the axis splits it (20 < 30), while
    // travel at 45 does not.
    if (move_.moving && kPi / 2 - move_.theta < alpha) {
      flags.flanks = true;
      SphereAt(move_.m, hc, radius, alpha, move_.d);
      SphereAt(move_.p, hc, radius, alpha, -move_.d);
      const double beta = std::acos(std::clamp(std::cos(alpha) * std::sin(move_.theta), -1.0, 1.0));
      Cylinder(At(move_.m, hc), At(move_.p, hc), radius, -Cross(move_.e, move_.d), -beta, beta, move_.e,
               true);
      return flags;
    }
    flags = Ends();
    if (flags.start) SphereAt(move_.m, hc, radius, alpha, zero);
    if (flags.end) SphereAt(move_.p, hc, radius, alpha, zero);
    return flags;
  }

  PieceFlags Torus(int kind, double r0, double h0, double r1, double h1, double rc, double hc) {
    const double tilt = kPi / 2 - move_.theta;
    // Low and high bound the directions of travel, as tilt from square to the axis, that run
    // parallel to some part of the arc. A corner arc from (3, 0) to (5, 2) round (3, 2) gives 0 to
    // 90 degrees, so level travel, tilt 0, splits it.
    const double low = kind == kProfileClockwiseArc ? std::atan2(h0 - hc, rc - r0) : std::atan2(r0 - rc, hc - h0);
    const double high = kind == kProfileClockwiseArc ? std::atan2(h1 - hc, rc - r1) : std::atan2(r1 - rc, hc - h1);
    const double t0 = std::atan2(h0 - hc, r0 - rc), t1 = std::atan2(h1 - hc, r1 - rc);
    const double rho = std::hypot(r0 - rc, h0 - hc);
    PieceFlags flags;
    if (move_.moving && low <= tilt && tilt <= high) {
      flags.flanks = true;
      TorusAt(move_.p, hc, rc, rho, t0, t1, 0, kPi);
      TorusAt(move_.m, hc, rc, rho, t0, t1, kPi, 2 * kPi);
      if (std::fabs(tilt) <= kTiny) TubeBand(kind, hc, rc, rho, t0, t1);
      return flags;
    }
    flags = Ends();
    if (flags.start) TorusAt(move_.m, hc, rc, rho, t0, t1, 0, 2 * kPi);
    if (flags.end) TorusAt(move_.p, hc, rc, rho, t0, t1, 0, 2 * kPi);
    return flags;
  }

  // The two cylinders that the tube circle sweeps on either side of the
  // tool when the travel runs square to the axis.
  void TubeBand(int kind, double hc, double rc, double rho, double t0, double t1) {
    const NcVec side = move_.e * rc;
    const NcVec from = At(move_.m, hc), to = At(move_.p, hc);
    const double low = kind == kProfileClockwiseArc ? -t0 : -t1, high = kind == kProfileClockwiseArc ? -t1 : -t0;
    const NcVec b = kind == kProfileClockwiseArc ? Cross(move_.e, move_.d) : move_.a;
    const bool reverse = kind != kProfileClockwiseArc;
    Cylinder(from + side, to + side, rho, move_.e, std::min(low, high), std::max(low, high), b, reverse);
    // The first cylinder turned half a turn about the tool axis: the ends swap and the reference
    // changes sign, so the same angles fit.
    Cylinder(to - side, from - side, rho, -move_.e, std::min(low, high), std::max(low, high), b, reverse);
  }

  PieceFlags Ends() const { return move_.moving ? StartOrEnd(move_) : PieceFlags{true, false, false}; }

  void ConeAt(NcVec tip, double r0, double h0, double r1, double h1, NcVec reference, double from,
              double to) {
    double b[3], e[3], ref[3], t[2], normal[2][3];
    At(tip, h0).Store(b), At(tip, h1).Store(e), reference.Store(ref);
    // The intersection fills t and normal and returns the count while the arguments are evaluated,
    // before Add reads the arrays. The other helpers rely on the same order.
    hits_.Add(t, normal, RayConeSector(O(), D(), b, e, r0, r1, ref, from, to, t, normal));
  }

  void Cylinder(NcVec base, NcVec top, double radius, NcVec a, double from, double to, NcVec b,
                bool reverse) {
    double bv[3], tv[3], av[3], bb[3], t[2], normal[2][3];
    base.Store(bv), top.Store(tv), a.Store(av), b.Store(bb);
    hits_.Add(t, normal, RayCylinderSector(O(), D(), bv, tv, radius, av, from, to, bb, reverse, t, normal));
  }

  void Patch(NcVec corner, NcVec n, NcVec edge1, NcVec edge2) {
    double c[3], nv[3], e1[3], e2[3], t, normal[1][3];
    corner.Store(c), n.Store(nv), edge1.Store(e1), edge2.Store(e2);
    hits_.Add(&t, normal, RayPlanePatch(O(), D(), c, nv, e1, e2, &t, normal[0]));
  }

  void SphereAt(NcVec tip, double hc, double radius, double alpha, NcVec halfSpace) {
    double c[3], axis[3], h[3], t[2], normal[2][3];
    At(tip, hc).Store(c), (-move_.a).Store(axis), halfSpace.Store(h);
    hits_.Add(t, normal, RaySphere(O(), D(), c, radius, axis, alpha, h, t, normal));
  }

  void TorusAt(NcVec tip, double hc, double rc, double rho, double t0, double t1, double fromU,
               double toU) {
    double c[3], x[3], y[3], z[3], t[4], normal[4][3];
    At(tip, hc).Store(c), move_.e.Store(x), move_.f.Store(y), move_.a.Store(z);
    // The tube angles go in lower first, because t0 exceeds t1 when the arc runs the other way
    // round.
    hits_.Add(t, normal,
              RayTorusSector(O(), D(), c, x, y, z, rc, rho, 1, fromU, toU, std::min(t0, t1),
                             std::max(t0, t1), t, normal));
  }

  // The ray functions take plain arrays, so the vector is copied into a member that outlives the
  // call.
  const double* O() {
    o_.Store(origin_);
    return origin_;
  }
  const double* D() {
    d_.Store(direction_);
    return direction_;
  }

  NcVec o_, d_;
  double origin_[3], direction_[3];
  // Held by reference, so the frame must outlive the picker.
  const MoveFrame& move_;
  // All pieces of the whole profile share this one list, and hits past its capacity are dropped.
  NcRayHits hits_;
};

}  // namespace

void IntersectRayMillTool(const double origin[3], const double direction[3], const ClTool* tool,
                          const ClMotion* motion, double point[3], double normal[3], int* result) {
  *result = kNcRayMissed;
  // Every early exit leaves the result as missed and does not touch point or normal.
  MoveFrame move;
  if (tool == nullptr || motion == nullptr || tool->profile == nullptr || !BuildMoveFrame(motion, move))
    return;
  const NcVec o = NcVec::Of(origin), d = NcVec::Of(direction);
  MillToolPicker picker(o, d, move);
  PieceFlags before;
  bool first = true;
  // Segments must be taken in profile order, because Joint bridges each one to its direct
  // predecessor at their common circle. The first has no predecessor, and without a move there is
  // no gap to bridge.
  for (const ProfileSegment* s = tool->profile->first; s != nullptr; s = s->next) {
    const PieceFlags flags = picker.Test(*s);
    if (!first && move.moving) picker.Joint(*s, before, flags);
    before = flags;
    first = false;
  }
  *result = NcNearestHit(picker.Hits(), o, d, kNcRaySurface, point, normal);
}
