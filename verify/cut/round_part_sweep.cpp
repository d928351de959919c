#include "verify/cut/round_part_sweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// The most GJK steps a decision takes: a sweep that meets the polygon by
// more than float noise is found in a handful, one that just grazes it may
// creep on and is then taken as clear.
constexpr int kMostSteps = 64;
// A step that brings the difference's nearest point closer by less than
// this share of its squared distance ends the walk: the two are apart.
constexpr double kProgress = 1e-12;
// How close to the origin, over the sizes involved, counts as reaching it.
constexpr double kReach = 1e-10;

using Vec = std::array<double, 3>;

Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Scaled(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// 2-D cross product of (b - a) and (c - a).
double Turn(const double a[2], const double b[2], const double c[2]) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// The convex hull of the points, counter-clockwise, without collinear ones.
std::vector<std::array<double, 2>> Hull(std::vector<std::array<double, 2>> points) {
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<std::array<double, 2>> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {  // the lower chain
    while (k >= 2 && Turn(hull[k - 2].data(), hull[k - 1].data(), points[i].data()) <= 0) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {  // the upper chain
    while (k >= lower && Turn(hull[k - 2].data(), hull[k - 1].data(), points[i].data()) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

// The part of the convex polygon on the left of the line through a and b
// moved `slack` to its left.
std::vector<std::array<double, 2>> ClippedInside(const std::vector<std::array<double, 2>>& polygon,
                                                 const double a[2], const double b[2], double slack) {
  const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
  std::vector<std::array<double, 2>> kept;
  if (!(length > 0.0)) return polygon;
  auto inside = [&](const std::array<double, 2>& p) { return Turn(a, b, p.data()) / length - slack; };
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const auto& p = polygon[i];
    const auto& q = polygon[(i + 1) % polygon.size()];
    const double sp = inside(p), sq = inside(q);
    if (sp >= 0) kept.push_back(p);
    if ((sp >= 0) != (sq >= 0)) {
      const double t = sp / (sp - sq);
      kept.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
    }
  }
  return kept;
}

// The sweep of the part along the line, less the polygon: GJK's support
// function of the difference, the farthest point along a direction.
class SweepLessPolygon {
 public:
  SweepLessPolygon(const NcRoundPart& part, const double from[3], const double to[3], const double axis[3],
                   const double* polygon, int corners)
      : part_(part), from_{from[0], from[1], from[2]}, move_{to[0] - from[0], to[1] - from[1], to[2] - from[2]},
        axis_{axis[0], axis[1], axis[2]}, polygon_(polygon), corners_(corners) {}

  Vec Support(const Vec& d) const { return Sub(SweepSupport(d), PolygonSupport(Scaled(d, -1.0))); }
  Vec AnyPoint() const { return Sub(from_, {polygon_[0], polygon_[1], polygon_[2]}); }

  // The sizes involved: the distance that counts as reaching the origin.
  double Reach() const {
    double size = 1.0 + std::fabs(part_.height.front());
    for (int i = 0; i < 3; ++i)
      size = std::max({size, std::fabs(from_[i]), std::fabs(from_[i] + move_[i]), std::fabs(polygon_[i])});
    for (double r : part_.radius) size = std::max(size, r);
    return kReach * size;
  }

 private:
  Vec SweepSupport(const Vec& d) const {
    const double along = Dot(d, axis_);
    const Vec across = Sub(d, Scaled(axis_, along));
    const double acrossLength = std::sqrt(Dot(across, across));
    std::size_t best = 0;
    double bestValue = -HUGE_VAL;
    for (std::size_t i = 0; i < part_.radius.size(); ++i) {
      const double value = part_.height[i] * along + part_.radius[i] * acrossLength;
      if (value > bestValue) bestValue = value, best = i;
    }
    Vec p = Add(from_, Scaled(axis_, part_.height[best]));
    if (acrossLength > 0.0) p = Add(p, Scaled(across, part_.radius[best] / acrossLength));
    return Dot(d, move_) > 0.0 ? Add(p, move_) : p;
  }

  Vec PolygonSupport(const Vec& d) const {
    int best = 0;
    double bestValue = -HUGE_VAL;
    for (int i = 0; i < corners_; ++i) {
      const double value = Dot(d, {polygon_[3 * i], polygon_[3 * i + 1], polygon_[3 * i + 2]});
      if (value > bestValue) bestValue = value, best = i;
    }
    return {polygon_[3 * best], polygon_[3 * best + 1], polygon_[3 * best + 2]};
  }

  const NcRoundPart& part_;
  Vec from_, move_, axis_;
  const double* polygon_;
  int corners_;
};

// GJK's simplex: the points of the difference whose hull's point nearest
// the origin is the walk's current guess.
struct Simplex {
  Vec p[4];
  int count = 0;

  // Keeps the points of the feature the nearest point lies on; gives
  // that point back.
  Vec Keep(std::initializer_list<Vec> points, Vec nearest) {
    count = 0;
    for (const Vec& q : points) p[count++] = q;
    return nearest;
  }
};

// The point of segment ab nearest the origin; the simplex becomes the
// feature it lies on.
Vec NearestOnSegment(Simplex& s, const Vec& a, const Vec& b) {
  const Vec ab = Sub(b, a);
  const double length2 = Dot(ab, ab);
  const double t = length2 > 0.0 ? std::clamp(-Dot(a, ab) / length2, 0.0, 1.0) : 0.0;
  if (t <= 0.0) return s.Keep({a}, a);
  if (t >= 1.0) return s.Keep({b}, b);
  return s.Keep({a, b}, Add(a, Scaled(ab, t)));
}

// The point of triangle abc nearest the origin, by the triangle's Voronoi
// regions; the simplex becomes the feature it lies on.
Vec NearestOnTriangle(Simplex& s, const Vec& a, const Vec& b, const Vec& c) {
  const Vec ab = Sub(b, a), ac = Sub(c, a), ap = Scaled(a, -1.0);
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return s.Keep({a}, a);
  const Vec bp = Scaled(b, -1.0);
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return s.Keep({b}, b);
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return s.Keep({a, b}, Add(a, Scaled(ab, d1 / (d1 - d3))));
  const Vec cp = Scaled(c, -1.0);
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return s.Keep({c}, c);
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return s.Keep({a, c}, Add(a, Scaled(ac, d2 / (d2 - d6))));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
    return s.Keep({b, c}, Add(b, Scaled(Sub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6)))));
  const double sum = va + vb + vc;
  if (!(sum > 0.0)) {  // the three lie on a line: the nearest of its segments
    Simplex best;
    Vec nearest = NearestOnSegment(best, a, b);
    for (const auto& [p, q] : {std::pair{a, c}, std::pair{b, c}}) {
      Simplex other;
      const Vec v = NearestOnSegment(other, p, q);
      if (Dot(v, v) < Dot(nearest, nearest)) nearest = v, best = other;
    }
    s = best;
    return nearest;
  }
  return s.Keep({a, b, c}, Add(a, Add(Scaled(ab, vb / sum), Scaled(ac, vc / sum))));
}

// The point of the simplex's hull nearest the origin, the simplex reduced
// to the feature it lies on; none when the hull (a tetrahedron) holds it.
bool NearestOnSimplex(Simplex& s, Vec& nearest) {
  if (s.count == 1) return nearest = s.p[0], true;
  if (s.count == 2) return nearest = NearestOnSegment(s, s.p[0], s.p[1]), true;
  if (s.count == 3) return nearest = NearestOnTriangle(s, s.p[0], s.p[1], s.p[2]), true;
  // A tetrahedron: the nearest point of the faces the origin lies beyond.
  const Vec q[4] = {s.p[0], s.p[1], s.p[2], s.p[3]};
  static constexpr int kFaces[4][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 3, 1}, {1, 2, 3, 0}};
  bool beyondAny = false;
  double bestDistance = HUGE_VAL;
  Simplex best;
  for (const auto& f : kFaces) {
    const Vec& a = q[f[0]];
    const Vec normal = Cross(Sub(q[f[1]], a), Sub(q[f[2]], a));
    if (Dot(normal, Scaled(a, -1.0)) * Dot(normal, Sub(q[f[3]], a)) > 0.0) continue;  // the origin's side
    beyondAny = true;
    Simplex face;
    const Vec v = NearestOnTriangle(face, a, q[f[1]], q[f[2]]);
    if (Dot(v, v) < bestDistance) bestDistance = Dot(v, v), nearest = v, best = face;
  }
  s = best;
  return beyondAny;
}

}  // namespace

NcRoundPart NcDrawnInRoundPart(const std::vector<double>& radiusHeight, double slack) {
  std::vector<std::array<double, 2>> points;
  for (std::size_t i = 0; i + 1 < radiusHeight.size(); i += 2) {
    const double r = std::fabs(radiusHeight[i]), h = radiusHeight[i + 1];
    points.push_back({r, h});
    points.push_back({-r, h});
  }
  const std::vector<std::array<double, 2>> hull = Hull(points);
  NcRoundPart part;
  if (hull.size() < 3) return part;
  std::vector<std::array<double, 2>> inside = hull;
  for (std::size_t i = 0; i < hull.size() && inside.size() >= 3; ++i)
    inside = ClippedInside(inside, hull[i].data(), hull[(i + 1) % hull.size()].data(), slack);
  if (inside.size() < 3) return part;
  // A section symmetric about the axis: the corners on its positive side
  // (those on the axis within rounding) give every support.
  for (const auto& p : inside) {
    if (p[0] < -kReach * (1.0 + std::fabs(p[1]))) continue;
    part.radius.push_back(std::fabs(p[0]));
    part.height.push_back(p[1]);
  }
  return part;
}

bool NcSweptPartMeetsPolygon(const NcRoundPart& part, const double from[3], const double to[3],
                             const double axis[3], const double* polygon, int corners) {
  if (part.Empty() || corners < 1) return false;
  const SweepLessPolygon difference(part, from, to, axis, polygon, corners);
  const double reach = difference.Reach();
  Simplex simplex;
  const Vec first = difference.Support(difference.AnyPoint());
  Vec nearest = simplex.Keep({first}, first);
  for (int step = 0; step < kMostSteps; ++step) {
    const double distance2 = Dot(nearest, nearest);
    if (distance2 <= reach * reach) return true;
    const Vec w = difference.Support(Scaled(nearest, -1.0));
    // The plane through w across `nearest` has the whole difference on
    // the far side of the origin, or the walk no longer gets closer.
    if (Dot(nearest, w) > 0.0 || distance2 - Dot(nearest, w) <= kProgress * distance2) return false;
    simplex.p[simplex.count++] = w;
    if (!NearestOnSimplex(simplex, nearest)) return true;  // inside the tetrahedron
  }
  return false;
}
