// Line: a straight profile segment, and the axis line of a machine axis.
#pragma once

#include "foundation/matrix4.h"
#include "modeller/curve.h"

class Line : public Curve {
 public:
  // Every field 0.
  Line() = default;
  // From start to end: direction = the unit vector, length = the distance.
  static Line FromPoints(const Vector3& start, const Vector3& end);
  // The direction is divided by its length; length is kept as given.
  static Line FromPointDirectionLength(const Vector3& start, const Vector3& direction,
                                       float length);

  int GetKind() const override { return kLine; }
  Vector3 GetCenter() const override;
  Bbox GetBbox() const override { return Bbox(); }
  // -1 for a line without length.
  std::int16_t Revolve(float chordHeight, int steps, CurveEnds ends,
                       std::vector<PointRing>& rings) const override;
  std::int16_t Discretize(float chordHeight, CurveEnds ends,
                          std::vector<Vector3>& points) const override;
  // Any other axis gives 0.
  float GetMaxExtent(int axis) const override;
  Vector3 GetStart() const override { return start; }
  Vector3 GetEnd() const override;

  // Moves the line rigidly: the direction follows m, the length stays.
  void Transform(const Matrix4& m);

  Vector3 start;
  Vector3 direction;
  float length = 0.0f;
  std::int32_t flag = 0;
};
