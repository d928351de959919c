// Cutter radius compensation over the record list: each compensated motion
// is held until the motion after it is known; then the joint between the
// two fixes its end point on the offset path and, at outside corners,
// inserts the straight moves that take the tool around the corner.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "gcode/cutter_compensation.h"
#include "gcode/gcode_emulator.h"

namespace {

constexpr double kShortestMove = 1e-6;
// How far the ends of an arc may lie from one circle, per unit of its size.
constexpr double kOnCircle = 1e-4;

bool Pending(const MotionRecord* r) { return r->compensation == kCompLeft || r->compensation == kCompRight; }

Point2 Unit(Point2 d) {
  const double length = std::hypot(d.x, d.y);
  return length > 0.0 ? d * (1.0 / length) : Point2{};
}

// One record's path in the plane, from its uncompensated start to its end.
struct PlaneMove {
  bool arc = false;
  bool clockwise = false;
  Point2 start, end, centre;
  double radius = 0.0;

  PlaneMove(const MotionRecord& r, Plane plane) {
    arc = r.motionType == kMotionCircular;
    clockwise = r.direction == kTurnClockwise;
    start = ProjectToPlane(arc ? r.arcStart : r.start, plane);
    end = ProjectToPlane(r.end, plane);
    centre = ProjectToPlane(r.centre, plane);
    radius = end.Distance(centre);
  }
  // The direction of travel at a point of the move.
  Point2 DirectionAt(Point2 p) const {
    if (!arc) return Unit(end - start);
    const Point2 radial = Unit(p - centre);
    return clockwise ? RightNormal(radial) : LeftNormal(radial);
  }
  ArcSegment OffsetCircle(int side, double r) const { return {centre, OffsetArcRadius(radius, clockwise, side, r)}; }
  bool Moves() const { return arc || start.Distance(end) > kShortestMove; }
  // How the move bends at its end point p towards the side n: 1 / radius
  // for an arc whose centre is on that side, minus that for one whose
  // centre is not, 0 for a line.
  double BendTowards(Point2 p, Point2 n) const {
    if (!arc || radius <= 0.0) return 0.0;
    const Point2 toCentre = centre - p;
    return (toCentre.x * n.x + toCentre.y * n.y > 0.0 ? 1.0 : -1.0) / radius;
  }
  // Whether p, seen from the centre, lies on the arc between its ends.
  bool OnArc(Point2 p) const {
    const auto angleOf = [&](Point2 q) { return std::atan2(q.y - centre.y, q.x - centre.x); };
    const auto along = [&](double from, double to) {
      double turn = clockwise ? from - to : to - from;
      while (turn < 0.0) turn += 2.0 * std::numbers::pi;
      return turn;
    };
    const double startAngle = angleOf(start);
    double sweep = along(startAngle, angleOf(end));
    if (sweep < kOnCircle) sweep = 2.0 * std::numbers::pi;  // a whole circle
    return along(startAngle, angleOf(p)) <= sweep + kOnCircle;
  }
};

double Dot(Point2 a, Point2 b) { return a.x * b.x + a.y * b.y; }

// The corner point of a reversal whose inside the tool fills: where the
// offsets of the two moves meet, behind the end of the first and ahead of
// the start of the second. None when they do not meet within the moves
// (the cutter does not fit).
std::optional<Point2> ReversalCorner(const PlaneMove& a, const PlaneMove& b, const CompSegment& l1,
                                     const CompSegment& l2, int side, double r) {
  const Point2 behind = l1.point - l1.direction * r;
  std::optional<Point2> x;
  if (a.arc && b.arc) {
    x = IntersectCircles(a.OffsetCircle(side, r), b.OffsetCircle(side, r), behind);
  } else if (b.arc) {
    x = IntersectLineCircle(l1, b.OffsetCircle(side, r), behind);
    if (x && !(Dot(*x - l1.point, l1.direction) >= -a.start.Distance(a.end))) x.reset();
  } else {
    x = IntersectLineCircle(l2, a.OffsetCircle(side, r), l2.point + l2.direction * r);
    if (x && !(Dot(*x - l2.point, l2.direction) <= b.start.Distance(b.end))) x.reset();
  }
  if (x && ((a.arc && !a.OnArc(*x)) || (b.arc && !b.OnArc(*x)))) x.reset();
  return x;
}

}  // namespace

std::int16_t GcodeEmulator::CompensateJoint(MotionRecord* first, MotionRecord* second, Plane plane, int firstSide,
                                           int secondSide, double r, Point2* cornerEnd) {
  const PlaneMove a(*first, plane);
  const PlaneMove b(*second, plane);
  const bool cancel = secondSide == 0;
  // The cancelling move still starts on the side the tool was on.
  const int side2 = cancel ? firstSide : secondSide;
  const Point2 j = a.end;
  const Point2 d1 = a.DirectionAt(j);
  const Point2 d2 = b.arc ? b.DirectionAt(j) : Unit(b.end - j);
  const Point2 p1 = OffsetPoint(j, r, firstSide, d1);
  const Point2 p2 = OffsetPoint(j, r, side2, d2);
  const CompSegment l1{p1, d1};
  const CompSegment l2{p2, d2};
  double angle = TurnAngle(d1, d2, firstSide);
  const std::optional<Point2> meet = IntersectLines(l1, l2);
  Point2 x = meet.value_or(p2);
  // A reversal beside an arc: the arc's bend tells the corner. When the
  // second move bends further to the first's tool side than the first does,
  // the tool stands in the inside of the corner, not at the end of a wall.
  const bool reversal = !meet && Dot(d1, d2) < 0.0 && (a.arc || b.arc) && !cancel && firstSide == secondSide;
  const Point2 n1 = OffsetPoint({}, 1.0, firstSide, d1);
  if (reversal && b.BendTowards(j, n1) > a.BendTowards(j, n1)) {
    const std::optional<Point2> corner = ReversalCorner(a, b, l1, l2, firstSide, r);
    if (!corner) return kJointRefused;
    x = *corner;
    angle = 360.0;
  } else if (angle > 180.0 && meet) {
    std::optional<Point2> refined;
    if (a.arc && b.arc) {
      refined = IntersectCircles(a.OffsetCircle(firstSide, r), b.OffsetCircle(side2, r), x);
    } else if (b.arc) {
      refined = IntersectLineCircle(l1, b.OffsetCircle(side2, r), x);
    } else if (a.arc) {
      refined = IntersectLineCircle(l2, a.OffsetCircle(firstSide, r), x);
    }
    x = refined.value_or(x);
  }
  std::vector<Point2> path;
  std::int16_t result = 2;
  if (!cancel && firstSide != secondSide) {
    path = {x};
    result = 1;
  } else if (angle < 90.0) {
    path = {p1, p1 + d1 * r, p2 - d2 * r, p2};
  } else if (angle >= 180.0) {
    path = {cancel ? p1 : x};
  } else if (cancel) {
    path = {p1, x, p2};
  } else if (a.arc && b.arc) {
    path = {p1, x, p2};
  } else if (a.arc) {
    path = {p1, x};
  } else if (b.arc) {
    path = {x, p2};
  } else {
    path = {x};
  }
  if (cornerEnd != nullptr) *cornerEnd = path.back();
  first->SetPlanePoint(path[0].x, path[0].y, plane, path.size() == 1 ? second : nullptr);
  KeepArcOnCircle(first, plane);
  MotionRecord* last = first;
  for (std::size_t i = 1; i < path.size() && last != nullptr; ++i) {
    last = last->InsertLinearAfter(path[i].x, path[i].y, plane, records_, i + 1 == path.size() ? second : nullptr);
  }
  return result;
}

// The pending record ends on the offset path at its own end, as when
// compensation is cancelled by a move along its normal.
void GcodeEmulator::EndCompensationAt(MotionRecord* record, Plane plane, double r) {
  const PlaneMove move(*record, plane);
  const Point2 end = OffsetPoint(move.end, r, record->compensation, move.DirectionAt(move.end));
  record->SetPlanePoint(end.x, end.y, plane, nullptr);
  KeepArcOnCircle(record, plane);
}

// An offset arc whose ends are not both on one circle about its centre
// (compensation started on the arc, or a cutter larger than an inside arc)
// cannot be cut as an arc: it becomes a straight move, and the log says so.
void GcodeEmulator::KeepArcOnCircle(MotionRecord* record, Plane plane) {
  if (record->motionType != kMotionCircular) return;
  const PlaneMove move(*record, plane);
  const double startRadius = move.start.Distance(move.centre);
  const double scale = std::max({1.0, move.radius, std::fabs(move.centre.x), std::fabs(move.centre.y)});
  if (std::fabs(startRadius - move.radius) <= kOnCircle * scale) return;
  LogProblem("Error", record->place, "the compensated arc has no circle through its ends; it is cut as a straight move");
  record->motionType = kMotionFeed;
}

// The move the block made cannot be joined to the offset path: the block
// moves nowhere (its feed and spindle changes stay), and the next block
// starts where the tool stands.
void GcodeEmulator::RefuseCompensatedMove(MotionRecord* record) {
  LogProblem("Error", record->place,
             "the offset path cannot reverse at this arc without cutting the part; block skipped");
  record->kind = kRecordSettings;
  record->motionType = kMotionNone;
  ModalState& m = block_.modal;
  for (int i = 0; i < 3; ++i) {
    m.target[i] = m.previousTarget[i];
    m.toolPosition[i] = record->start[i];
  }
}

std::int16_t GcodeEmulator::ApplyCutterCompensation(bool programEnds) {
  if (records_.head == nullptr) return 0;
  const Plane plane = block_.modal.plane;
  const double r = block_.modal.compensationRadius;
  MotionRecord* pending = nullptr;       // the compensated move whose end is still open
  std::vector<MotionRecord*> standing;   // moves along the normal of the plane after it
  // Moves along the normal stand at the point where the path in the plane is.
  const auto carry = [&](Point2 at) {
    for (MotionRecord* s : standing) s->SetPlanePoint(at.x, at.y, plane, nullptr);
    standing.clear();
  };
  for (ListNode* node = records_.head; node != nullptr; node = node->next) {
    auto* record = static_cast<MotionRecord*>(node->item);
    if (record->kind != kRecordMotion) continue;
    const bool moves = PlaneMove(*record, plane).Moves();
    if (r == 0.0 && Pending(record)) {
      record->compensation = kCompResolved;
      continue;
    }
    if (pending == nullptr) {
      if (!Pending(record)) continue;
      if (moves) {
        pending = record;
      } else {
        record->compensation = kCompResolved;  // before the first move in the plane: nothing to offset
      }
      continue;
    }
    if (!moves && Pending(record)) {
      standing.push_back(record);
      continue;
    }
    if (!moves) {
      // Cancelled along the normal of the plane: the tool leaves at the offset end.
      EndCompensationAt(pending, plane, r);
      standing.push_back(record);
      carry(ProjectToPlane(pending->end, plane));
      pending = nullptr;
      continue;
    }
    const int firstSide = pending->compensation;
    const int secondSide = Pending(record) ? record->compensation : 0;
    // Records inserted for the corner follow the pending one, before the
    // moves standing between it and this record.
    Point2 cornerEnd;
    if (CompensateJoint(pending, record, plane, firstSide, secondSide, r, &cornerEnd) == kJointRefused) {
      RefuseCompensatedMove(record);
      continue;
    }
    carry(cornerEnd);
    pending = Pending(record) ? record : nullptr;
  }
  if (programEnds && pending != nullptr) {
    EndCompensationAt(pending, plane, r);
    carry(ProjectToPlane(pending->end, plane));
  }
  return 1;
}
