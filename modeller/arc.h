// Arc: a circular profile segment from start to end, turning positively
// (right-hand rule) about its unit normal: (0, 0, 1) counter-clockwise,
// (0, 0, -1) clockwise in the profile plane.
#pragma once

#include "modeller/curve.h"

class Arc : public Curve {
 public:
  // The quarter circle from (1, 0, 0) to (0, 1, 0) about the origin.
  Arc();
  // The normal is divided by its length; the radius is the distance from
  // start to centre.
  Arc(const Vector3& start, const Vector3& end, const Vector3& centre, const Vector3& normal);

  int GetKind() const override { return kArc; }
  Vector3 GetCenter() const override { return centre; }
  Bbox GetBbox() const override { return Bbox(); }
  std::int16_t Revolve(float chordHeight, int steps, CurveEnds ends,
                       std::vector<PointRing>& rings) const override;
  std::int16_t Discretize(float chordHeight, CurveEnds ends,
                          std::vector<Vector3>& points) const override;
  // The centre's coordinate plus the radius; any other axis gives 1.
  float GetMaxExtent(int axis) const override;
  Vector3 GetStart() const override { return start; }
  Vector3 GetEnd() const override { return end; }

  // Degrees of an arc of this radius whose chord lies chordHeight from it.
  double StepAngle(float chordHeight) const;
  // Degrees from start to end about the normal; 360 when they coincide.
  double SweepAngle() const;

  Vector3 centre;
  Vector3 start;
  Vector3 end;
  Vector3 normal;
  float radius;

 private:
  // The points the chain takes from the arc: start, the inner samples at
  // equal steps no larger than the step angle, end.
  std::vector<Vector3> Samples(float chordHeight) const;
};
