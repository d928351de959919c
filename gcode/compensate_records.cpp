// Cutter radius compensation over the record list: each compensated motion
// is held until the motion after it is known; then the joint between the
// two fixes its end point on the offset path and, at outside corners,
// inserts the straight moves that take the tool around the corner.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gcode/cutter_compensation.h"
#include "gcode/gcode_emulator.h"

namespace {

constexpr float kShortestMove = 1e-6f;
// How far the ends of an arc may lie from one circle, per unit of its size.
constexpr float kOnCircle = 1e-4f;

bool Pending(const MotionRecord* r) { return r->compensation == kCompLeft || r->compensation == kCompRight; }

Point2 Unit(Point2 d) {
  const float length = std::hypot(d.x, d.y);
  return length > 0.0f ? d * (1.0f / length) : Point2{};
}

// One record's path in the plane, from its uncompensated start to its end.
struct PlaneMove {
  bool arc = false;
  bool clockwise = false;
  Point2 start, end, centre;
  float radius = 0.0f;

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
  // Arcs on the tool's side grow by the cutter radius, the others shrink.
  ArcSegment OffsetCircle(int side, float r) const {
    const bool grows = (clockwise && side == kCompLeft) || (!clockwise && side == kCompRight);
    return {centre, grows ? radius + r : radius - r};
  }
  bool Moves() const { return arc || start.Distance(end) > kShortestMove; }
};

}  // namespace

std::int16_t GcodeEmulator::CompensateJoint(MotionRecord* first, MotionRecord* second, Plane plane, int firstSide,
                                           int secondSide, float r, Point2* cornerEnd) {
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
  const float angle = TurnAngle(d1, d2, firstSide);
  const std::optional<Point2> meet = IntersectLines(l1, l2);
  Point2 x = meet.value_or(p2);
  if (angle > 180.0f && meet) {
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
  } else if (angle < 90.0f) {
    path = {p1, p1 + d1 * r, p2 - d2 * r, p2};
  } else if (angle >= 180.0f) {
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
void GcodeEmulator::EndCompensationAt(MotionRecord* record, Plane plane, float r) {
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
  const float startRadius = move.start.Distance(move.centre);
  const float scale = std::max({1.0f, move.radius, std::fabs(move.centre.x), std::fabs(move.centre.y)});
  if (std::fabs(startRadius - move.radius) <= kOnCircle * scale) return;
  Log("Error:\tLine " + std::to_string(record->sequence) +
      " -  the compensated arc has no circle through its ends; it is cut as a straight move\n");
  record->motionType = kMotionFeed;
}

std::int16_t GcodeEmulator::ApplyCutterCompensation(bool programEnds) {
  if (records_.head == nullptr) return 0;
  const Plane plane = block_.modal.plane;
  const float r = static_cast<float>(block_.modal.compensationRadius);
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
    if (r == 0.0f && Pending(record)) {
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
    CompensateJoint(pending, record, plane, firstSide, secondSide, r, &cornerEnd);
    carry(cornerEnd);
    pending = Pending(record) ? record : nullptr;
  }
  if (programEnds && pending != nullptr) {
    EndCompensationAt(pending, plane, r);
    carry(ProjectToPlane(pending->end, plane));
  }
  return 1;
}
