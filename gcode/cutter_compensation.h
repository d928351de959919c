// Plane geometry of cutter radius compensation: points, offset lines and
// arcs of the programmed path in the plane of the current plane selection,
// and their intersections.
#pragma once

#include <optional>

#include "gcode/plane.h"

struct MotionRecord;

struct Point2 {
  double x = 0.0, y = 0.0;
  Point2 operator+(Point2 o) const { return {x + o.x, y + o.y}; }
  Point2 operator-(Point2 o) const { return {x - o.x, y - o.y}; }
  Point2 operator*(double s) const { return {x * s, y * s}; }
  double Distance(Point2 o) const;
};

// A line through a point with a unit direction.
struct CompSegment {
  Point2 point;
  Point2 direction;
};

struct ArcSegment {
  Point2 centre;
  double radius = 0.0;
};

// A point's components on the plane's axes (u, v), and back.
Point2 ProjectToPlane(const double (&point)[3], Plane plane);
void WriteToPlane(Point2 p, Plane plane, double (&point)[3]);

Point2 LeftNormal(Point2 d);
Point2 RightNormal(Point2 d);
// p moved by distance along the normal of direction on side kCompLeft or
// any other side (right).
Point2 OffsetPoint(Point2 p, double distance, int side, Point2 direction);
// The radius of an arc's path offset by distance on side: arcs on the
// tool's side grow, the others shrink (to 0 or less when the cutter does
// not fit inside the arc).
double OffsetArcRadius(double radius, bool clockwise, int side, double distance);
// The turn from a to b in degrees as the tool on that side sees it: 180
// straight on, above 180 an inside corner, below an outside corner.
double TurnAngle(Point2 a, Point2 b, int side);
std::optional<Point2> IntersectLines(const CompSegment& l1, const CompSegment& l2);
// The common point nearer to near, if any.
std::optional<Point2> IntersectLineCircle(const CompSegment& line, const ArcSegment& circle, Point2 near);
std::optional<Point2> IntersectCircles(const ArcSegment& c1, const ArcSegment& c2, Point2 near);
