#include "modeller/line.h"

#include <algorithm>
#include <cmath>

namespace {

float Coordinate(const Vector3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

}  // namespace

Line Line::FromPoints(const Vector3& start, const Vector3& end) {
  Line line;
  line.start = start;
  line.direction = end.Subtract(start);
  line.length = static_cast<float>(std::sqrt(line.direction.Dot(line.direction)));
  line.direction.Normalize();
  return line;
}

Line Line::FromPointDirectionLength(const Vector3& start, const Vector3& direction,
                                    float length) {
  Line line;
  line.start = start;
  line.direction = direction;
  line.direction.Normalize();
  line.length = length;
  return line;
}

Vector3 Line::GetCenter() const { return start.Add(GetEnd()).Scale(0.5f); }

Vector3 Line::GetEnd() const { return start.Add(direction.Scale(length)); }

float Line::GetMaxExtent(int axis) const {
  if (axis < 0 || axis > 2) return 0.0f;
  return std::max(Coordinate(start, axis), Coordinate(GetEnd(), axis));
}

void Line::Transform(const Matrix4& m) {
  Vector3 tip = start.Add(direction);
  start.Transform(m);
  tip.Transform(m);
  direction = tip.Subtract(start);
}

std::int16_t Line::Discretize(float, CurveEnds ends, std::vector<Vector3>& points) const {
  if (!(length > 0.0f)) return -1;
  if (ends != kEndOnly) points.push_back(start);
  if (ends != kStartOnly) points.push_back(GetEnd());
  return 0;
}

std::int16_t Line::Revolve(float, int steps, CurveEnds ends,
                           std::vector<PointRing>& rings) const {
  if (!(length > 0.0f)) return -1;
  const Vector3 end = GetEnd();
  if (ends != kEndOnly) rings.push_back(RingOfEnd(start, end, steps));
  if (ends != kStartOnly) rings.push_back(RingOfEnd(end, start, steps));
  return 0;
}
