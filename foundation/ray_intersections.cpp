/*
 * Intersects a ray with the unbounded surface first and then drops the hits outside the bounds.
 * Patch, cylinder and cone take points or the ray into a frame built from their own edges or axis,
 * where the bounds become plain ranges; the torus uses dot products with its axes, and disc,
 * annulus and sphere stay in world coordinates. These changes of frame are affine, so a t found
 * locally holds for the world ray too. Curved surfaces reduce to a polynomial in t, and accepted
 * roots are packed to the front of the output arrays.
 */
#include "foundation/ray_intersections.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/mat4d.h"
#include "foundation/polynomial_roots.h"

namespace {

constexpr double kNearZero = 1e-8;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Vec {
  double x, y, z;
};

Vec Load(const double v[3]) { return {v[0], v[1], v[2]}; }
void Store(const Vec& v, double out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vec operator+(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator-(const Vec& a) { return {-a.x, -a.y, -a.z}; }
Vec operator*(const Vec& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
bool IsZero(const Vec& v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; }
// A zero vector has no direction and stays zero.
Vec Normalized(const Vec& v) {
  const double length = std::sqrt(Dot(v, v));
  return length == 0.0 ? v : v * (1.0 / length);
}
// acos of a cosine that rounding may have pushed just past +-1.
double ClampedAcos(double cosine) { return std::acos(std::clamp(cosine, -1.0, 1.0)); }

// The frame with rows (r0, 0), (r1, 0), (r2, 0), (origin, 1) and its inverse,
// which takes world coordinates into the frame's.
class LocalFrame {
 public:
  // False when the frame does not invert.
  bool Build(const Vec& r0, const Vec& r1, const Vec& r2, const Vec& origin) {
    // The rows need not be unit or perpendicular. An edge used as a row is measured by its own
    // length, so a local coordinate runs from 0 to 1 along it.
    const Mat4d frame = {r0.x, r0.y, r0.z, 0, r1.x, r1.y, r1.z, 0,
                         r2.x, r2.y, r2.z, 0, origin.x, origin.y, origin.z, 1};
    return !Mat4dInvert(inverse_, frame);
  }
  Vec Direction(const Vec& v) const {
    return {v.x * inverse_[0] + v.y * inverse_[4] + v.z * inverse_[8],
            v.x * inverse_[1] + v.y * inverse_[5] + v.z * inverse_[9],
            v.x * inverse_[2] + v.y * inverse_[6] + v.z * inverse_[10]};
  }
  Vec Point(const Vec& v) const {
    return Direction(v) + Vec{inverse_[12], inverse_[13], inverse_[14]};
  }
  // A local normal taken to world coordinates (by the inverse transposed).
  Vec Normal(const Vec& n) const {
    // In a skewed or scaled frame, a normal mapped like a direction would not stay perpendicular
    // to the surface. The result need not be of unit length, so callers normalise it.
    return {inverse_[0] * n.x + inverse_[1] * n.y + inverse_[2] * n.z,
            inverse_[4] * n.x + inverse_[5] * n.y + inverse_[6] * n.z,
            inverse_[8] * n.x + inverse_[9] * n.y + inverse_[10] * n.z};
  }

 private:
  Mat4d inverse_;
};

// The ray's meeting with the plane through o with normal n; false when the
// ray runs parallel to the plane.
bool PlaneHit(const Vec& p, const Vec& d, const Vec& o, const Vec& n, double& t, Vec& hit) {
  const double denominator = Dot(n, d);
  if (std::fabs(denominator) < kNearZero) return false;
  t = Dot(o - p, n) / denominator;
  hit = p + d * t;
  return true;
}

bool WithinUnitInterval(double value) { return value >= 0.0 && value <= 1.0; }

}  // namespace

int RayPlanePatch(const double p[3], const double d[3], const double o[3], const double n[3],
                  const double e1[3], const double e2[3], double* t, double normal[3]) {
  double hitT;
  Vec hit;
  if (!PlaneHit(Load(p), Load(d), Load(o), Load(n), hitT, hit)) return 0;
  LocalFrame frame;
  if (!frame.Build(Load(e1), Load(e2), Load(n), Load(o))) return 0;
  const Vec local = frame.Point(hit);
  // The hit lies in the plane, so its local x and y are fractions of e1 and e2. With o at the
  // origin, e1 = (4, 0, 0) and e2 = (0, 2, 0), a hit at (3, 1, 0) becomes (0.75, 0.5) and counts.
  if (!WithinUnitInterval(local.x) || !WithinUnitInterval(local.y)) return 0;
  *t = hitT;
  Store(Load(n), normal);
  return 1;
}

int RayDisc(const double p[3], const double d[3], const double c[3], const double n[3],
            double radius, const double h[3], double* t, double normal[3]) {
  double hitT;
  Vec hit;
  if (!PlaneHit(Load(p), Load(d), Load(c), Load(n), hitT, hit)) return 0;
  const Vec fromCentre = hit - Load(c);
  if (Dot(fromCentre, fromCentre) > radius * radius) return 0;
  const Vec half = Load(h);
  if (!IsZero(half) && Dot(half, fromCentre) > 0.0) return 0;
  *t = hitT;
  Store(Load(n), normal);
  return 1;
}

int RayAnnulus(const double p[3], const double d[3], const double c[3], const double n[3],
               double radius1, double radius2, double* t, double normal[3]) {
  double hitT;
  Vec hit;
  if (!PlaneHit(Load(p), Load(d), Load(c), Load(n), hitT, hit)) return 0;
  if (radius2 < radius1) std::swap(radius1, radius2);
  const Vec fromCentre = hit - Load(c);
  const double distanceSquare = Dot(fromCentre, fromCentre);
  if (distanceSquare < radius1 * radius1 || distanceSquare > radius2 * radius2) return 0;
  *t = hitT;
  Store(Load(n), normal);
  return 1;
}

int RaySphere(const double p[3], const double d[3], const double c[3], double radius,
              const double a[3], double alpha, const double h[3], double t[2],
              double normal[2][3]) {
  const Vec origin = Load(p), direction = Load(d), centre = Load(c), axis = Load(a),
            half = Load(h);
  const Vec q = origin - centre;
  double candidates[2];
  const int count = SolveQuadratic(Dot(direction, direction), 2.0 * Dot(direction, q),
                                   Dot(q, q) - radius * radius, candidates[0], candidates[1]);
  int hits = 0;
  for (int i = 0; i < count; ++i) {
    const Vec outward = (origin + direction * candidates[i] - centre) * (1.0 / radius);
    // Written as a negation so that a NaN angle, as a zero radius gives for a hit on the centre
    // itself, is dropped too.
    if (!(ClampedAcos(Dot(axis, outward)) <= alpha)) continue;
    if (!IsZero(half) && Dot(half, outward) > 0.0) continue;
    t[hits] = candidates[i];
    Store(-outward, normal[hits]);
    ++hits;
  }
  return hits;
}

namespace {

// The cylinder seen edge-on as the strip through its axis across B, with the
// half disc beyond the top added and the half disc at the base cut away.
int RayCylinderStrip(const double p[3], const double d[3], const Vec& base, const Vec& top,
                     double r, const Vec& referenceA, const Vec& referenceB, double t[2],
                     double normal[2][3]) {
  const Vec axis = top - base;
  const Vec towardsBase = -Normalized(axis);
  double plane[3], corner[3], across[3], along[3], beyondTop[3], topCentre[3], baseCentre[3];
  Store(Cross(referenceB, referenceA), plane);
  Store(base + referenceB * r, corner);
  Store(referenceB * (-2.0 * r), across);
  Store(axis, along);
  // RayDisc keeps the half where h . (hit - c) <= 0, so h has to point at the base to select the
  // half beyond the top.
  Store(towardsBase, beyondTop);
  Store(top, topCentre);
  Store(base, baseCentre);

  const int strip = RayPlanePatch(p, d, corner, plane, across, along, &t[0], normal[0]);
  // A hit on the shared top edge counts for both pieces and fills two slots; they have the same
  // plane and so the same t, and the final min reports one.
  const int cap = RayDisc(p, d, topCentre, plane, r, beyondTop, &t[strip], normal[strip]);
  double baseT, baseNormal[3];
  // At the base the same h selects the half disc on the strip's side. With the base at height 0,
  // the top at 10 and r = 2, a hit on the axis at height 1 is cut away, while one at 5 or 11
  // stays.
  if (RayDisc(p, d, baseCentre, plane, r, beyondTop, &baseT, baseNormal)) return 0;
  return std::min(strip + cap, 1);
}

}  // namespace

int RayCylinderSector(const double p[3], const double d[3], const double b[3], const double e[3],
                      double r, const double referenceA[3], double angle0, double angle1,
                      const double referenceB[3], unsigned char reverse, double t[2],
                      double normal[2][3]) {
  const Vec base = Load(b), top = Load(e), along = Load(referenceA), across = Load(referenceB);
  const Vec axis = top - base;
  if (Dot(along, Normalized(axis)) > 0.99999999)
    return RayCylinderStrip(p, d, base, top, r, along, across, t, normal);

  LocalFrame frame;
  // Local x is the fraction of the height, y the distance along B and z the distance along A,
  // provided that A and B are perpendicular unit vectors across the axis; r can then be compared
  // with y and z directly.
  if (!frame.Build(axis, across, along, base)) return 0;
  const Vec local = frame.Point(Load(p));
  const Vec step = frame.Direction(Load(d));
  const double a2 = step.y * step.y + step.z * step.z;
  if (std::fabs(a2) < kNearZero) return 0;
  double candidates[2];
  const int count = SolveQuadratic(a2, 2.0 * (step.y * local.y + step.z * local.z),
                                   local.y * local.y + local.z * local.z - r * r, candidates[0],
                                   candidates[1]);
  int hits = 0;
  for (int i = 0; i < count; ++i) {
    const double tc = candidates[i];
    if (!WithinUnitInterval(local.x + tc * step.x)) continue;
    const double hb = local.y + tc * step.y, hc = local.z + tc * step.z;
    // atan2 yields -pi to pi, so the sector has to lie in that range. For r = 2 about the z axis
    // from height 0 to 10, with A = x and B = y, a ray from (0, -5, 5) along +y enters at t = 3
    // with angle pi/2 and leaves at t = 7 with -pi/2; a sector from 0 to pi keeps the first.
    const double angle = std::atan2(-hb, hc);
    if (angle < angle0 || angle > angle1) continue;
    const Vec outward = Normalized(frame.Normal({0.0, hb, hc}));
    t[hits] = tc;
    Store(reverse ? -outward : outward, normal[hits]);
    ++hits;
  }
  return hits;
}

int RayConeSector(const double p[3], const double d[3], const double b[3], const double e[3],
                  double r1, double r2, const double referenceA[3], double angle0, double angle1,
                  double t[2], double normal[2][3]) {
  const Vec base = Load(b), along = Load(referenceA);
  const Vec axis = Load(e) - base;
  LocalFrame frame;
  if (!frame.Build(axis, along, Cross(Normalized(axis), along), base)) return 0;
  const Vec local = frame.Point(Load(p));
  const Vec step = frame.Direction(Load(d));

  const double dr = r2 - r1;
  const double radiusAtOrigin = r1 + dr * local.x;
  // Coefficients of (r1 + dr x)^2 - y^2 - z^2 = 0 along the ray. a2 is negative for a ray square
  // to the axis, and SolveQuadratic then gives the smaller root first; a steep ray can make it
  // positive and reverse the order.
  const double a2 = dr * dr * step.x * step.x - step.y * step.y - step.z * step.z;
  const double b2 =
      2.0 * (radiusAtOrigin * dr * step.x - step.y * local.y - step.z * local.z);
  const double c2 = radiusAtOrigin * radiusAtOrigin - local.y * local.y - local.z * local.z;
  double candidates[2];
  int count;
  if (std::fabs(a2) < kNearZero) {
    if (std::fabs(b2) < kNearZero) return 0;
    candidates[0] = -c2 / b2;
    count = 1;
  } else {
    count = SolveQuadratic(a2, b2, c2, candidates[0], candidates[1]);
  }

  int hits = 0;
  for (int i = 0; i < count; ++i) {
    const double tc = candidates[i];
    // The squared equation also fits the mirrored cone beyond the apex; with radii that are not
    // negative, the 0..1 range excludes it.
    if (!WithinUnitInterval(local.x + tc * step.x)) continue;
    const double theta = std::atan2(local.z + tc * step.z, local.y + tc * step.y);
    if (theta < angle0 || theta > angle1) continue;
    t[hits] = tc;
    // The gradient of the cone equation with the radius divided out, so it stays defined at the
    // apex; dr tilts it along the axis.
    Store(Normalized(frame.Normal({dr, -std::cos(theta), -std::sin(theta)})), normal[hits]);
    ++hits;
  }
  return hits;
}

int RayTorusSector(const double p[3], const double d[3], const double c[3], const double X[3],
                   const double Y[3], const double Z[3], double R, double r,
                   unsigned char reverse, double lowU, double highU, double lowV, double highV,
                   double t[4], double normal[4][3]) {
  // A tube of no thickness is a circle, not a surface.
  if (r == 0.0) return 0;
  const Vec origin = Load(p), direction = Load(d), centre = Load(c);
  const Vec axisX = Load(X), axisY = Load(Y), axisZ = Load(Z);
  const Vec q = origin - centre;
  // Dot products stand in for an inverted frame here, which holds as long as X, Y and Z are
  // orthonormal.
  const Vec P{Dot(q, axisX), Dot(q, axisY), Dot(q, axisZ)};
  const Vec D{Dot(direction, axisX), Dot(direction, axisY), Dot(direction, axisZ)};

  // (|P + tD|^2 + R^2 - r^2)^2 = 4 R^2 ((Px + t Dx)^2 + (Py + t Dy)^2)
  const double dd = Dot(D, D), pd = Dot(P, D);
  const double k = Dot(P, P) + R * R - r * r;
  const double fourRR = 4.0 * R * R;
  double roots[4];
  // The equation above multiplied out, from t^4 down. With R = 3, r = 1, the centre at the origin
  // and a ray from (-10, 0, 0) along X = (1, 0, 0), the coefficients are 1, -40, 580, -3600 and
  // 8064, whose roots are 6, 8, 12 and 14.
  const int count = SolveQuartic(
      dd * dd, 4.0 * dd * pd, 4.0 * pd * pd + 2.0 * dd * k - fourRR * (D.x * D.x + D.y * D.y),
      4.0 * pd * k - 2.0 * fourRR * (P.x * D.x + P.y * D.y),
      k * k - fourRR * (P.x * P.x + P.y * P.y), roots[0], roots[1], roots[2], roots[3]);

  int hits = 0;
  for (int i = 0; i < count; ++i) {
    const Vec H = P + D * roots[i];
    const double rho = std::sqrt(H.x * H.x + H.y * H.y);
    // On the axis the angle about it is undefined.
    if (rho < 1e-12) continue;
    const double cx = H.x / rho, cy = H.y / rho;
    double u = ClampedAcos(cx);
    if (cy < 0.0) u = kTwoPi - u;
    const Vec W = Normalized({H.x - R * cx, H.y - R * cy, H.z});
    // Measured from the lowest point of the tube: the outer equator gives pi/2 and the top pi.
    // Mirroring the hits on the inner side takes the inner equator to 3 pi/2, and the shift by
    // pi/2 turns these into 0, pi/2 and pi. v therefore runs from -pi/2 to 3 pi/2, and its bounds
    // must use that range.
    double v = ClampedAcos(-W.z);
    if (cx * W.x + cy * W.y < 0.0) v = kTwoPi - v;
    v -= std::numbers::pi / 2.0;
    if (u < lowU || u > highU || v < lowV || v > highV) continue;

    const Vec hit = origin + direction * roots[i];
    const Vec tubeCentre = centre + (axisX * std::cos(u) + axisY * std::sin(u)) * R;
    const Vec outward = (hit - tubeCentre) * (1.0 / r);
    t[hits] = roots[i];
    Store(reverse ? -outward : outward, normal[hits]);
    ++hits;
  }
  return hits;
}
