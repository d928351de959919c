// Curve: one segment of a profile chain, a Line or an Arc in the XY plane of
// the profile's frame, whose Y axis is the axis of revolution and whose x is
// the radius. Each curve turns itself into the points of the chain
// (Discretize) and into rings about the Y axis (Revolve).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/vector3.h"
#include "modeller/bbox.h"
#include "modeller/entity.h"

class Edge;

// Which ends of a curve a chain takes from it: both, the end only (the
// curve before gave the start), or the start only (the next gives the end).
enum CurveEnds : int { kBothEnds = 0, kEndOnly = 1, kStartOnly = 2 };

// A ring of points about the Y axis; one point for a point on the axis.
using PointRing = std::vector<Vector3>;

class Curve : public Entity {
 public:
  enum Kind : int { kLine = 0, kArc = 1 };

  Curve() = default;
  // A curve standing for a boundary edge.
  explicit Curve(Edge* edge) : edge(edge) {}

  int GetClassCode() const override { return kCurveClass; }
  String GetName() const override { return GeneratedName("Curve"); }
  // The linked edge's box; the empty box for profile curves.
  virtual Bbox GetBbox() const;
  // The linked edge's midpoint, or the origin.
  virtual Vector3 GetCenter() const;
  virtual int GetKind() const = 0;
  // Appends the rings of the curve's samples, each of steps points turned
  // about the Y axis; chordHeight decides the samples. 0, or -1 when the
  // curve cannot be faceted.
  virtual std::int16_t Revolve(float chordHeight, int steps, CurveEnds ends,
                               std::vector<PointRing>& rings) const = 0;
  // Appends the curve's sample points. 0, or -1 when the curve cannot be
  // faceted.
  virtual std::int16_t Discretize(float chordHeight, CurveEnds ends,
                                  std::vector<Vector3>& points) const = 0;
  // The largest coordinate the curve reaches on axis 0, 1 or 2.
  virtual float GetMaxExtent(int axis) const = 0;
  virtual Vector3 GetStart() const = 0;
  virtual Vector3 GetEnd() const = 0;

  Edge* edge = nullptr;

 protected:
  // The ring of point about the Y axis: steps points when it lies off the
  // axis (x > 0), else the point itself, moved to x = 0 along the chord
  // towards neighbour when it lies on the negative side.
  static PointRing RingOfEnd(Vector3 point, const Vector3& neighbour, int steps);
  static PointRing RingOf(const Vector3& point, int steps);
};
