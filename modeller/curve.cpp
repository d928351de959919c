/*
 * Derives a box and a centre from a linked boundary edge, and turns profile points into rings
 * about the Y axis. A point with positive x becomes a full ring and any other a single point, so
 * users of RingOfEnd must expect rings of different sizes.
 */
#include "modeller/curve.h"

#include <algorithm>

#include "modeller/edge.h"
#include "modeller/vertex.h"

namespace {

// Collects the points Vector3::RevolveAboutLine hands out.
struct RingSink {
  PointRing& ring;
  void Add(Vector3* point) {
    // The sink owns the heap point it is handed: it copies the value, then frees it.
    ring.push_back(*point);
    delete point;
  }
};

}  // namespace

Bbox Curve::GetBbox() const {
  Bbox box;
  if (!edge) return box;
  const Vector3& a = edge->vertex1->point;
  const Vector3& b = edge->vertex2->point;
  // The edge may run either way along an axis, so its ends are sorted for each one.
  box.Set(std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y),
          std::min(a.z, b.z), std::max(a.z, b.z));
  return box;
}

Vector3 Curve::GetCenter() const {
  if (!edge) return Vector3();
  return edge->vertex1->point.Add(edge->vertex2->point).Scale(0.5f);
}

PointRing Curve::RingOf(const Vector3& point, int steps) {
  PointRing ring;
  RingSink sink{ring};
  point.RevolveAboutLine(Vector3(), Vector3(0, 1, 0), steps, sink, 360.0f);
  return ring;
}

PointRing Curve::RingOfEnd(Vector3 point, const Vector3& neighbour, int steps) {
  if (point.x > 0.0f) return RingOf(point, steps);
  if (point.x < 0.0f && neighbour.x != point.x) {
    // Slides along the chord to x = 0: from (-1, 0) towards (3, 8) the slope is 2, so y becomes 2.
    // With equal x the division is impossible and y stays.
    point.y -= (neighbour.y - point.y) / (neighbour.x - point.x) * point.x;
  }
  if (point.x < 0.0f) point.x = 0.0f;
  return PointRing{point};
}
