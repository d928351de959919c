#include "modeller/sweep_solid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "modeller/axis_placement.h"
#include "modeller/chord_height.h"
#include "modeller/curve_list.h"
#include "modeller/edge.h"
#include "modeller/face_builders.h"
#include "modeller/model.h"
#include "modeller/point_tolerance.h"

namespace {

// Faces meeting at 30 degrees or less share their vertex normals.
constexpr double kSmoothCosine = 0.866025;

// The chain's points: each curve's start and samples, and the last curve's
// end unless it closes on the first start.
std::vector<Vector3> ChainPoints(const CurveList& profile, float chordHeight) {
  std::vector<Vector3> points;
  const int count = profile.GetCount();
  for (int i = 0; i < count; ++i) {
    const Curve* curve = profile.GetAt(i);
    const bool closes = Coincides(curve->GetEnd(), profile.GetAt(0)->GetStart());
    const CurveEnds ends = i + 1 < count || closes ? kStartOnly : kBothEnds;
    curve->Discretize(chordHeight, ends, points);
  }
  return points;
}

// Twice the area the chain encloses, turned about direction.
double WindingArea(const std::vector<Vector3>& points, const Vector3& direction) {
  Vector3 area;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    area = area.Add(points[i].Subtract(points[0]).Cross(points[i + 1].Subtract(points[0])));
  }
  return area.Dot(direction);
}

Vector3 SideNormal(const Vector3& a, const Vector3& b, const Vector3& direction) {
  Vector3 normal = b.Subtract(a).Cross(direction);
  normal.Normalize();
  return normal;
}

}  // namespace

SweepSolid::SweepSolid(String name, CurveList* profile, const float& length,
                       const Vector3& direction, const Vector3& origin, const Vector3& axis)
    : Solid(name),
      origin(origin),
      profile(profile),
      direction(direction),
      length(length),
      axis(axis) {
  this->direction.Normalize();
  this->axis.Normalize();
  if (profile) profile->closed = 1;
  state = 1;
}

void SweepSolid::Dump(std::FILE* stream, int) { WriteDump(stream, "Sweep Model Dump\n", ""); }

void SweepSolid::WriteStatement(std::FILE* out) {
  const char* file = profileName.CharAt(0);
  std::fprintf(out, "\t%s = SweepSolid(%g,%s)\n", NameText(), length, file ? file : "");
  WritePlacement(out);
}

std::int16_t SweepSolid::BuildModel(Model*& out) {
  if (!profile || profile->GetCount() == 0 || !(length > 0.0f) ||
      direction.Dot(direction) == 0.0 || axis.Dot(axis) == 0.0) {
    return -2;
  }
  std::vector<Vector3> points = ChainPoints(*profile, ChordHeight);
  // Side faces look out only when the chain turns counter-clockwise about
  // the sweep direction.
  if (WindingArea(points, direction) < 0.0) std::reverse(points.begin(), points.end());
  const int count = static_cast<int>(points.size());
  const bool closed = profile->closed == 1;

  auto* built = new Model(100, 100, 100, 100);
  Adopt(built);
  const Vector3 rise = direction.Scale(length);
  VertexList bottom(count), top(count);
  for (const Vector3& point : points) {
    Vertex* vertex;
    VertexFindOrAdd(built, point, vertex, false);
    bottom.Add(vertex);
  }
  for (const Vector3& point : points) {
    Vertex* vertex;
    VertexFindOrAdd(built, point.Add(rise), vertex, false);
    top.Add(vertex);
  }
  FaceList faces(count + 2);
  MakeBand(built, bottom, top, faces, closed);

  // Side face i joins points i and i + 1; it and the next face share the
  // vertical edge at point i + 1.
  const int pairs = closed ? count : count - 2;
  for (int i = 0; i < pairs; ++i) {
    const int shared = (i + 1) % count, beyond = (i + 2) % count;
    const Vector3 a = SideNormal(points[i], points[shared], direction);
    const Vector3 b = SideNormal(points[shared], points[beyond], direction);
    Vector3 c = a.Cross(b);
    c.Normalize();
    if (std::fabs(a.Dot(b)) >= kSmoothCosine && c.Dot(direction) > 0.0) {
      Edge* edge;
      if (Edge::FindBetween(bottom.GetAt(shared), top.GetAt(shared), edge) > 0) edge->smooth = 1;
    }
  }
  Face* face;
  if (MakeFace(built, top, direction, face) == 1) faces.Add(face);
  if (MakeFace(built, bottom, direction.Scale(-1), face) == 1) faces.Add(face);

  built->Transform(PlaceAlongAxis(origin, axis));
  // The box is needed by the interference test\'s first filter.
  built->ComputeBbox();
  out = built;
  return 1;
}
