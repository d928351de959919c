#include "verify/solids/ball_end_envelope.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/axis_frame.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"

namespace {

using Vec = std::array<double, 3>;

Vec operator+(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec operator-(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec operator*(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Length(const Vec& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
Vec Unit(const Vec& a) {
  const double length = Length(a);
  return length > 0 ? a * (1.0 / length) : Vec{0, 0, 0};
}

struct RowPoint {
  Vec point;
  Vec normal;  // the ball's radial direction; zero on the flat parts
};

// The tool's outline across the motion at one pose, counter-clockwise
// about the motion direction: the top on the -u side, the half circle of
// the ball from -u through the bottom to +u, the top on the +u side, and
// the first point again.
std::vector<RowPoint> OutlineRow(const Vec& tip, const Vec& axis, const Vec& u, const Vec& direction,
                                 double radius, double height, int half) {
  const Vec v = Cross(direction, u);
  const Vec centre = tip + axis * radius;
  const Vec top = tip + axis * height;
  std::vector<RowPoint> row;
  row.push_back({top - u * radius, {0, 0, 0}});
  for (int k = 0; k <= half; ++k) {
    const double theta = std::numbers::pi * (1.0 + static_cast<double>(k) / half);
    const Vec radial = u * std::cos(theta) + v * std::sin(theta);
    row.push_back({centre + radial * radius, radial});
  }
  row.push_back({top + u * radius, {0, 0, 0}});
  row.push_back(row.front());
  return row;
}

class EnvelopeBuilder {
 public:
  explicit EnvelopeBuilder(pslist* owner) : owner_(owner) {}

  // A face through the points in order, its normal from their winding;
  // every corner takes the given normal, or the face's own where none.
  bool Face(const std::vector<Vec>& points, const std::vector<Vec>& normals) {
    Vec n{0, 0, 0};
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vec& p = points[i];
      const Vec& q = points[(i + 1) % points.size()];
      n = n + Vec{(p[1] - q[1]) * (p[2] + q[2]), (p[2] - q[2]) * (p[0] + q[0]), (p[0] - q[0]) * (p[1] + q[1])};
    }
    n = Unit(n);
    SolidFace* face = chain_.Add(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
    if (face == nullptr) return false;
    face->owner = owner_;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vec& p = points[i];
      const Vec& c = Length(normals[i]) > 0 ? normals[i] : n;
      if (NcAppendVertex(face, static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                         static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])) == nullptr)
        return false;
    }
    return true;
  }

  // The quadrilateral s0, s1, e1, e0 as four triangles about its centre.
  bool Quad(const RowPoint& s0, const RowPoint& s1, const RowPoint& e1, const RowPoint& e0, bool flat) {
    const std::array<const RowPoint*, 4> q = {&s0, &s1, &e1, &e0};
    const Vec centre = (s0.point + s1.point + e1.point + e0.point) * 0.25;
    const Vec along = (Unit(s1.point - s0.point) + Unit(e1.point - e0.point)) * 0.5;
    const Vec between = (Unit(e0.point - s0.point) + Unit(e1.point - s1.point)) * 0.5;
    const Vec centreNormal = Unit(Cross(along, between));
    std::array<Vec, 4> corner;
    for (int k = 0; k < 4; ++k) {
      const Vec& p = q[k]->point;
      corner[k] = flat ? Unit(Cross(q[(k + 1) % 4]->point - p, q[(k + 3) % 4]->point - p)) : q[k]->normal;
    }
    for (int k = 0; k < 4; ++k) {
      const int next = (k + 1) % 4;
      if (!Face({q[k]->point, q[next]->point, centre}, {corner[k], corner[next], centreNormal})) return false;
    }
    return true;
  }

  SolidFace* faces() const { return chain_.first; }

 private:
  pslist* owner_;
  NcFaceChain chain_;
};

bool BuildEnvelope(EnvelopeBuilder& builder, const std::vector<RowPoint>& start, const std::vector<RowPoint>& end,
                   const Vec& direction) {
  const int last = static_cast<int>(start.size()) - 1;  // the repeated first point
  const int half = last - 3;
  for (int i = 0; i < last; ++i) {
    const bool flat = i == 0 || i >= half + 1;  // the straight sides and the top
    if (!builder.Quad(start[i], start[i + 1], end[i + 1], end[i], flat)) return false;
  }
  // The straight part of each end, then the ball's half disc.
  const auto cap = [&](const std::vector<RowPoint>& row, bool atStart) {
    const std::vector<int> corners = atStart ? std::vector<int>{half + 2, half + 1, 1, 0}
                                             : std::vector<int>{0, 1, half + 1, half + 2};
    std::vector<Vec> points, none(corners.size(), Vec{0, 0, 0});
    for (int k : corners) points.push_back(row[k].point);
    if (!builder.Face(points, none)) return false;
    points.clear();
    for (int k = 1; k <= half + 1; ++k) points.push_back(row[atStart ? half + 2 - k : k].point);
    return builder.Face(points, std::vector<Vec>(points.size(), atStart ? direction * -1.0 : direction));
  };
  return cap(start, true) && cap(end, false);
}

Vec ToVec(const float v[3]) { return {v[0], v[1], v[2]}; }

// The frame of a pose: u = axis x d; false when the axis runs along d.
bool FrameAbout(const Vec& axis, const Vec& d, float frame[16]) {
  const float reference[3] = {static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2])};
  return BuildAxisFrame(false, static_cast<float>(axis[0]), static_cast<float>(axis[1]),
                        static_cast<float>(axis[2]), reference, frame);
}

}  // namespace

SolidFace* SweepMultiAxisCore(const ClTool* tool, const ClMotion* start, const ClMotion* end, pslist* owner) {
  const double radius = tool->radius, height = tool->height;
  const int half = tool->sides / 2;
  // The outline needs a shank above the ball and a half circle of steps.
  if (half < 1 || !(radius > 0) || !(height > radius)) return nullptr;
  const Vec d = ToVec(end->tip) - ToVec(start->tip);
  const Vec startAxis = Unit(ToVec(start->axis)), endAxis = Unit(ToVec(end->axis));
  float startFrame[16], endFrame[16];
  if (!FrameAbout(startAxis, d, startFrame) || !FrameAbout(endAxis, d, endFrame)) return nullptr;
  const Vec direction = Unit(d);
  const std::vector<RowPoint> startRow =
      OutlineRow({0, 0, 0}, startAxis, ToVec(startFrame), direction, radius, height, half);
  const std::vector<RowPoint> endRow = OutlineRow(d, endAxis, ToVec(endFrame), direction, radius, height, half);
  EnvelopeBuilder builder(owner);
  if (BuildEnvelope(builder, startRow, endRow, direction)) return builder.faces();
  FreeFaceList(builder.faces());
  return nullptr;
}
