/*
 * Does the plane arithmetic for cutter radius compensation. ProjectToPlane takes a machine point
 * into plane coordinates, the offset, turn and intersection functions work on plain 2D values, and
 * WriteToPlane carries the result back. Nothing is stored between calls. Lines count as endless
 * and arcs as full circles, so callers must judge whether a crossing lies on the path.
 */
#include "gcode/cutter_compensation.h"

#include <cmath>
#include <numbers>

#include "gcode/motion_record.h"

double Point2::Distance(Point2 o) const { return std::hypot(x - o.x, y - o.y); }

Point2 ProjectToPlane(const double (&point)[3], Plane plane) {
  const PlaneAxes axes = AxesOf(plane);
  return {point[axes.u], point[axes.v]};
}

// The component off the plane is left as it is, so the depth survives.
void WriteToPlane(Point2 p, Plane plane, double (&point)[3]) {
  const PlaneAxes axes = AxesOf(plane);
  point[axes.u] = p.x;
  point[axes.v] = p.y;
}

Point2 LeftNormal(Point2 d) { return {-d.y, d.x}; }
Point2 RightNormal(Point2 d) { return {d.y, -d.x}; }

Point2 OffsetPoint(Point2 p, double distance, int side, Point2 direction) {
  // The direction must have unit length, or the distance is scaled with it. From (0,0) along
  // (1,0), a distance of 2 gives (0,2) on the left and (0,-2) on the right.
  return p + (side == kCompLeft ? LeftNormal(direction) : RightNormal(direction)) * distance;
}

double OffsetArcRadius(double radius, bool clockwise, int side, double distance) {
  // With radius 5 and distance 2, a clockwise arc gives 7 on the left and 3 on the right.
  const bool grows = (clockwise && side == kCompLeft) || (!clockwise && side == kCompRight);
  return grows ? radius + distance : radius - distance;
}

double TurnAngle(Point2 a, Point2 b, int side) {
  const double cross = a.x * b.y - a.y * b.x;
  const double dot = a.x * b.x + a.y * b.y;
  // Signed turn, positive to the left. From (1,0) to (0,1) it is 90 degrees, which gives 270 for
  // the left side and 90 for the right.
  double t = std::atan2(cross, dot);
  // A reversal is an outside corner (0) on either side, whatever the sign
  // of its zero cross product: the tool goes around the end of the wall.
  if (side == kCompLeft && t >= std::numbers::pi) t = -std::numbers::pi;
  if (side != kCompLeft && t <= -std::numbers::pi) t = std::numbers::pi;
  const double angle = (side == kCompLeft ? t + std::numbers::pi : std::numbers::pi - t) * 180.0 / std::numbers::pi;
  return angle > 360.0 || angle < 0.0 ? 180.0 : angle;
}

std::optional<Point2> IntersectLines(const CompSegment& l1, const CompSegment& l2) {
  const Point2 d1 = l1.direction, d2 = l2.direction;
  const double d = d2.y * d1.x - d2.x * d1.y;
  // For unit directions this is the sine of the angle between the lines; near zero they are
  // parallel and the division below would run away.
  if (d >= -1e-5 && d < 1e-5) return std::nullopt;
  const Point2 w = l2.point - l1.point;
  const double t = (w.x * d2.y - w.y * d2.x) / d;
  return l1.point + d1 * t;
}

std::optional<Point2> IntersectLineCircle(const CompSegment& line, const ArcSegment& circle, Point2 near) {
  const Point2 p = line.point - circle.centre;
  const Point2 d = line.direction;
  const double a = d.x * d.x + d.y * d.y;
  const double b = 2.0 * (d.x * p.x + d.y * p.y);
  const double c = p.x * p.x + p.y * p.y - circle.radius * circle.radius;
  const double disc = b * b - 4.0 * a * c;
  // A direction of zero length makes a zero, which would divide by zero below.
  if (disc < 0.0 || a == 0.0) return std::nullopt;
  const double root = std::sqrt(disc);
  const Point2 first = line.point + d * ((-b - root) / (2.0 * a));
  const Point2 second = line.point + d * ((-b + root) / (2.0 * a));
  return first.Distance(near) <= second.Distance(near) ? first : second;
}

std::optional<Point2> IntersectCircles(const ArcSegment& c1, const ArcSegment& c2, Point2 near) {
  const Point2 between = c2.centre - c1.centre;
  const double d = std::hypot(between.x, between.y);
  // Circles with one centre have no line of centres to measure along.
  if (d == 0.0) return std::nullopt;
  // Along the line of centres to the chord, then either way along the chord.
  const double along = (d * d + c1.radius * c1.radius - c2.radius * c2.radius) / (2.0 * d);
  const double h2 = c1.radius * c1.radius - along * along;
  // Negative when the circles lie apart or one inside the other. Two radii of 5 with centres 6
  // apart give along 3 and h2 16, so the points lie 4 to either side.
  if (h2 < 0.0) return std::nullopt;
  const Point2 unit = between * (1.0 / d);
  const Point2 foot = c1.centre + unit * along;
  const Point2 across = LeftNormal(unit) * std::sqrt(h2);
  const Point2 first = foot + across, second = foot - across;
  return first.Distance(near) <= second.Distance(near) ? first : second;
}
