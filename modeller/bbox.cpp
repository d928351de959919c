/*
 * Keeps the bounds of an axis-aligned box and answers questions about them. Merge grows the box
 * through Enclose and skips empty boxes by way of IsEmpty, while Overlaps compares two boxes one
 * axis at a time through AxisOverlaps. Comparisons include the bounds themselves, so flat boxes
 * count as real ones.
 */
#include "modeller/bbox.h"

#include <cmath>

namespace {

bool Within(float value, float low, float high) { return value >= low && value <= high; }

// Testing the ends both ways round catches containment: for 3..5 against 0..10, neither end of the
// larger range lies in the smaller, but 3 lies in the larger.
bool AxisOverlaps(float aMin, float aMax, float bMin, float bMax) {
  return Within(bMin, aMin, aMax) || Within(bMax, aMin, aMax) || Within(aMin, bMin, bMax) ||
         Within(aMax, bMin, bMax);
}

// Two separate tests, not an else: the first value put into an empty range must become both its
// low and its high.
void Enclose(float value, float& low, float& high) {
  if (low > value) low = value;
  if (high < value) high = value;
}

}  // namespace

std::int16_t Bbox::Set(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax) {
  this->xmin = xmin;
  this->xmax = xmax;
  this->ymin = ymin;
  this->ymax = ymax;
  this->zmin = zmin;
  this->zmax = zmax;
  return 1;
}

Vector3 Bbox::GetXExtent() const { return Vector3(xmax - xmin, 0, 0); }
Vector3 Bbox::GetYExtent() const { return Vector3(0, ymax - ymin, 0); }
Vector3 Bbox::GetZExtent() const { return Vector3(0, 0, zmax - zmin); }

void Bbox::GetCorner(int index, Vector3& corner) const {
  if (index < 0 || index > 7) return;
  // Index 6 is binary 110, hence xmax, ymax, zmin.
  corner = Vector3((index & 4) ? xmax : xmin, (index & 2) ? ymax : ymin, (index & 1) ? zmax : zmin);
}

// The order differs from GetCorner: element 2 here is (xmax, ymax, zmin), whereas GetCorner(2)
// gives (xmin, ymax, zmin).
std::array<Vector3, 8> Bbox::GetCornerPoints() const {
  const Vector3 a(xmin, ymin, zmin);
  const Vector3 x = GetXExtent(), y = GetYExtent(), z = GetZExtent();
  const Vector3 top = a.Add(z);
  return {a,        a.Add(x),        a.Add(x).Add(y),   a.Add(y),
          top,      top.Add(x),      top.Add(x).Add(y), top.Add(y)};
}

void Bbox::Merge(const Bbox& other) {
  // An empty box has no corners to enclose; its inverted bounds would
  // otherwise stretch this box to +-100000.
  if (other.IsEmpty()) return;
  // Two opposite corners are enough, since they hold all six bounds.
  for (const Vector3& p : {Vector3(other.xmin, other.ymin, other.zmin),
                           Vector3(other.xmax, other.ymax, other.zmax)}) {
    Enclose(p.x, xmin, xmax);
    Enclose(p.y, ymin, ymax);
    Enclose(p.z, zmin, zmax);
  }
}

// One inverted axis is enough. Equal bounds don't count, so a flat face still has a box.
bool Bbox::IsEmpty() const { return xmin > xmax || ymin > ymax || zmin > zmax; }

// A new, empty box doesn't give 0: its extents of -200000 square to a length of about 346410. Test
// IsEmpty first where that matters.
double Bbox::DiagonalLength() const {
  const double dx = double(xmax) - xmin, dy = double(ymax) - ymin, dz = double(zmax) - zmin;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The extents carry over with their sign, so x from 0 to 2 moved by 5 becomes 5 to 7.
std::int16_t Bbox::Transform(const Matrix4& m) {
  const float dx = xmax - xmin, dy = ymax - ymin, dz = zmax - zmin;
  Vector3 corner(xmin, ymin, zmin);
  corner.Transform(m);
  Set(corner.x, corner.x + dx, corner.y, corner.y + dy, corner.z, corner.z + dz);
  return 1;
}

bool Bbox::Overlaps(const Bbox& b, std::uint8_t& contained) const {
  // Cleared before the early return, so boxes that don't meet report 0.
  contained = 0;
  const bool overlaps = AxisOverlaps(xmin, xmax, b.xmin, b.xmax) &&
                        AxisOverlaps(ymin, ymax, b.ymin, b.ymax) &&
                        AxisOverlaps(zmin, zmax, b.zmin, b.zmax);
  if (!overlaps) return false;
  const bool otherInside = b.xmin >= xmin && b.xmax <= xmax && b.ymin >= ymin &&
                           b.ymax <= ymax && b.zmin >= zmin && b.zmax <= zmax;
  const bool thisInside = xmin >= b.xmin && xmax <= b.xmax && ymin >= b.ymin &&
                          ymax <= b.ymax && zmin >= b.zmin && zmax <= b.zmax;
  // Equal boxes give 1 as well, and the flag doesn't tell which box is the inner one.
  contained = (otherInside || thisInside) ? 1 : 0;
  return true;
}

bool Bbox::Overlaps(const Bbox& other) const {
  std::uint8_t contained;
  return Overlaps(other, contained);
}
