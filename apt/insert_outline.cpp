#include "apt/insert_outline.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// A mounted line counts as square to an axis when it leaves it by less than
// this fraction of its length.
constexpr double kAxisLineTolerance = 1e-6;

// Appends segments one after another, each starting where the last ended.
class ChainBuilder {
 public:
  ~ChainBuilder() { FreeProfileChain(head_); }

  void Start(double x, double y) {
    x_ = x;
    y_ = y;
  }

  void Line(double endX, double endY) { Append(kProfileSlopedLine, endX, endY, 0.0, 0.0); }
  void Arc(double endX, double endY, double centreX, double centreY) {
    Append(kProfileInsertArc, endX, endY, centreX, centreY);
  }
  bool Failed() const { return failed_; }
  ProfileSegment* Release() {
    ProfileSegment* chain = head_;
    head_ = nullptr;
    return chain;
  }

 private:
  void Append(std::uint16_t type, double endX, double endY, double centreX, double centreY) {
    if (failed_) return;
    ProfileSegment* segment = NcAllocZeroed<ProfileSegment>();
    if (segment == nullptr) {
      failed_ = true;
      return;
    }
    segment->start[0] = x_;
    segment->start[1] = y_;
    segment->end[0] = endX;
    segment->end[1] = endY;
    segment->centre[0] = centreX;
    segment->centre[1] = centreY;
    segment->type = type;
    (tail_ != nullptr ? tail_->next : head_) = segment;
    tail_ = segment;
    x_ = endX;
    y_ = endY;
  }

  ProfileSegment* head_ = nullptr;
  ProfileSegment* tail_ = nullptr;
  double x_ = 0.0;
  double y_ = 0.0;
  bool failed_ = false;
};

// DIAMOND and SQUARE: nose arc at the origin, the opposite corner arc at
// (0, 2m), sharp side corners.
void BuildRhombus(double noseAngle, double r, double ic, ChainBuilder& chain, InsertOutline& outline) {
  const double c = std::cos(noseAngle / 2.0);
  const double s = std::sin(noseAngle / 2.0);
  const double e = ic / (2.0 * c);
  const double m = ic / (2.0 * s) - r / s;
  chain.Start(-c * r, -s * r);
  chain.Arc(c * r, -s * r, 0.0, 0.0);
  chain.Line(e, m);
  chain.Line(c * r, 2.0 * m + s * r);
  chain.Arc(-c * r, 2.0 * m + s * r, 0.0, 2.0 * m);
  chain.Line(-e, m);
  chain.Line(-c * r, -s * r);
  outline.referenceY = m;
  outline.toolRadius = 2.0 * m + r;
}

void BuildCircle(double ic, ChainBuilder& chain, InsertOutline& outline) {
  const double r = ic / 2.0;
  chain.Start(0.0, -r);
  chain.Arc(r, 0.0, 0.0, 0.0);
  chain.Arc(0.0, r, 0.0, 0.0);
  chain.Arc(-r, 0.0, 0.0, 0.0);
  chain.Arc(0.0, -r, 0.0, 0.0);
  outline.toolRadius = ic;
}

// An equilateral triangle with its nose at the bottom. The reference point
// is the insert's centre, as for the other kinds: the sharp corner lies r/s
// below the nose centre and IC/(2s) below the centre of the inscribed
// circle.
void BuildTriangle(double r, double ic, ChainBuilder& chain, InsertOutline& outline) {
  const double c = std::cos(std::numbers::pi / 6.0);
  const double s = std::sin(std::numbers::pi / 6.0);
  const double h = (1.0 / s + 1.0) * ic / 2.0;
  const double w = (s / c) * h;
  const double a = w - (c / s) * r;
  const double b = h - 3.0 * r;
  const double g = b + r - (c * c / s) * r;
  const double f = w - c * r;
  chain.Start(-c * r, -s * r);
  chain.Arc(c * r, -s * r, 0.0, 0.0);
  chain.Line(f, g);
  chain.Arc(a, b + r, a, b);
  chain.Line(-a, b + r);
  chain.Arc(-f, g, -a, b);
  chain.Line(-c * r, -s * r);
  outline.referenceY = ic / (2.0 * s) - r / s;
  outline.toolRadius = ic * (c / s);
}

// A rectangle of width w and height h with rounded corners; the nose corner
// is centred on the origin and the groove runs towards -x.
void BuildGroove(double r, double w, double h, ChainBuilder& chain, InsertOutline& outline) {
  chain.Start(0.0, -r);
  chain.Arc(r, 0.0, 0.0, 0.0);
  chain.Line(r, h - 2.0 * r);
  chain.Arc(0.0, h - r, 0.0, h - 2.0 * r);
  chain.Line(-(w - 2.0 * r), h - r);
  chain.Arc(-(w - r), h - 2.0 * r, -(w - 2.0 * r), h - 2.0 * r);
  chain.Line(-(w - r), 0.0);
  chain.Arc(-(w - 2.0 * r), -r, -(w - 2.0 * r), 0.0);
  chain.Line(0.0, -r);
  outline.referenceX = r - w / 2.0;
  outline.referenceY = h / 2.0 - r;
  outline.toolRadius = std::sqrt(w * w + h * h);
}

void RotatePoint(double point[2], double c, double s) {
  const double x = point[0];
  const double y = point[1];
  point[0] = x * c + y * s;
  point[1] = y * c - x * s;
}

std::uint16_t LineType(const ProfileSegment& line) {
  const double dx = std::fabs(line.end[0] - line.start[0]);
  const double dy = std::fabs(line.end[1] - line.start[1]);
  const double tolerance = kAxisLineTolerance * std::hypot(dx, dy);
  if (dx <= tolerance) return kProfileFlatLine;
  if (dy <= tolerance) return kProfileCylinderLine;
  return kProfileSlopedLine;
}

// Turns the chain and the reference point by the mount angle and types
// each line by its direction after the turn.
void MountOutline(double mountDegrees, InsertOutline& outline) {
  const double c = std::cos(mountDegrees * kRadiansPerDegree);
  const double s = std::sin(mountDegrees * kRadiansPerDegree);
  for (ProfileSegment* segment = outline.chain; segment != nullptr; segment = segment->next) {
    RotatePoint(segment->start, c, s);
    RotatePoint(segment->end, c, s);
    if (IsProfileArc(segment->type)) {
      RotatePoint(segment->centre, c, s);
    } else {
      segment->type = LineType(*segment);
    }
  }
  double reference[2] = {outline.referenceX, outline.referenceY};
  RotatePoint(reference, c, s);
  outline.referenceX = reference[0];
  outline.referenceY = reference[1];
}

bool HasOutline(std::int32_t kind) { return kind >= kClInsertDiamond && kind <= kClInsertGroove; }

}  // namespace

bool InsertShapeValid(const InsertShape& shape) {
  if (!HasOutline(shape.kind)) return true;
  const double values[] = {shape.noseRadius, shape.inscribedCircle, shape.angleOrWidth, shape.mountOrHeight};
  for (double value : values)
    if (!std::isfinite(value)) return false;
  if (shape.noseRadius < 0.0) return false;
  switch (shape.kind) {
    case kClInsertDiamond:
      return shape.inscribedCircle > 0.0 && shape.angleOrWidth > 0.0 && shape.angleOrWidth < 180.0;
    case kClInsertGroove:
      return shape.angleOrWidth >= 2.0 * shape.noseRadius && shape.mountOrHeight >= 2.0 * shape.noseRadius;
    default:
      return shape.inscribedCircle > 0.0;
  }
}

int BuildInsertOutline(const InsertShape& shape, InsertOutline& outline) {
  outline = InsertOutline{};
  if (!HasOutline(shape.kind)) return kInsertDone;
  if (!InsertShapeValid(shape)) return kInsertBadParameter;

  const double r = shape.noseRadius;
  const double ic = shape.inscribedCircle;
  double mount = shape.mountOrHeight;
  ChainBuilder chain;
  switch (shape.kind) {
    case kClInsertDiamond:
      BuildRhombus(shape.angleOrWidth * kRadiansPerDegree, r, ic, chain, outline);
      break;
    case kClInsertSquare:
      BuildRhombus(std::numbers::pi / 2.0, r, ic, chain, outline);
      break;
    case kClInsertTriangle:
      BuildTriangle(r, ic, chain, outline);
      break;
    case kClInsertCircle:
      BuildCircle(ic, chain, outline);
      mount = 0.0;
      break;
    default:
      BuildGroove(r, shape.angleOrWidth, shape.mountOrHeight, chain, outline);
      mount = 0.0;
      break;
  }
  if (chain.Failed()) {
    outline = InsertOutline{};
    return kInsertOutOfMemory;
  }
  outline.chain = chain.Release();
  MountOutline(mount, outline);
  return kInsertDone;
}
