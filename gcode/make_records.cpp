// Turning the modal state left by an interpreted block into motion,
// tool-change, settings and units records.
#include <algorithm>
#include <cmath>

#include "engine/messages.h"
#include "gcode/gcode_emulator.h"

namespace {

constexpr double kRotaryStep = 3.0;

void CopyPoint(const double (&from)[3], float (&to)[3]) {
  for (int i = 0; i < 3; ++i) to[i] = static_cast<float>(from[i]);
}

}  // namespace

void GcodeEmulator::ApplyUnitConversion(MotionRecord& r) const {
  if (job_->unitConversion == NoConversion) return;
  const bool toInch = job_->unitConversion == MetricToInch;
  const float factor = toInch ? 0.03937008f : 25.4f;
  r.units = toInch ? 0 : 1;
  for (float& v : r.end) v *= factor;
  if (r.motionType == kMotionCircular) {
    for (int i = 0; i < 3; ++i) {
      r.arcStart[i] *= factor;
      r.centre[i] *= factor;
    }
  }
  // U, V, W are lengths; A, B, C are angles and keep their degrees.
  for (int i = 3; i < 6; ++i) {
    if (r.address[i] != 0.0f) r.address[i] *= factor;
  }
}

void GcodeEmulator::ComputeToolPosition(const double (&target)[3], double (&position)[3]) {
  BlockReader& b = block_;
  const double length = config_.AddToolSetLength ? b.toolLength : 0.0;
  // An attached machine gives the tool's place and axis as the table sees
  // them.
  const double axes[6] = {target[0], target[1], target[2], b.rotary[0], b.rotary[1], b.rotary[2]};
  if (machine_ && machine_->ToolInTableFrame(axes, length, position, b.toolAxis) == 1) return;
  for (int i = 0; i < 3; ++i) position[i] = target[i] - length * b.toolAxis[i];
}

MotionRecord* GcodeEmulator::MakeRecord(MotionType type, const double (&end)[3]) {
  const BlockReader& b = block_;
  auto* r = new MotionRecord;
  r->sequence = Sequence();
  r->text = b.current.text;
  r->kind = kRecordMotion;
  r->motionType = type;
  CopyPoint(end, r->end);
  CopyPoint(b.toolAxis, r->toolAxis);
  r->compensation = b.compensation;
  if (b.rotaryWord) {
    for (int i = 0; i < 3; ++i) r->address[i] = static_cast<float>(b.rotary[i]);
  }
  return r;
}

// A rapid or feed record to the tool position of target, appended with the
// position before it as its start.
MotionRecord* GcodeEmulator::AppendMotion(MotionType type, const double (&target)[3]) {
  BlockReader& b = block_;
  double start[3] = {b.toolPosition[0], b.toolPosition[1], b.toolPosition[2]};
  ComputeToolPosition(target, b.toolPosition);
  MotionRecord* r = MakeRecord(type, b.toolPosition);
  ApplyUnitConversion(*r);
  CopyPoint(start, r->start);
  records_.Append(r);
  lastRecord_ = r;
  return r;
}

void GcodeEmulator::AppendText(const std::string& line) {
  auto* r = new MotionRecord;
  r->sequence = Sequence();
  r->text = line;
  r->kind = kRecordText;
  r->motionType = kMotionNone;
  records_.Append(r);
}

void GcodeEmulator::AppendToolChange() {
  BlockReader& b = block_;
  if (!b.toolChangePending) return;
  auto* r = new MotionRecord;
  r->sequence = Sequence();
  r->text = b.current.text;
  r->kind = kRecordToolChange;
  r->motionType = kMotionNone;
  r->tool = b.activeTool;
  records_.Append(r);
  lastRecord_ = r;
  b.toolChangePending = false;
}

void GcodeEmulator::ApplyPendingChanges(MotionRecord* record) {
  BlockReader& b = block_;
  const bool feed = b.feedMode != 0 && b.feedRead;
  if (!feed && !b.spindleChange && b.coolant == 0) return;
  if (record == nullptr) {
    record = new MotionRecord;
    record->sequence = Sequence();
    record->text = b.current.text;
    record->kind = kRecordSettings;
    record->motionType = kMotionNone;
    records_.Append(record);
    lastRecord_ = record;
  }
  if (feed) {
    record->feedChange = b.feedMode;
    record->feed = static_cast<float>(b.feed);
    b.feedRead = false;
  }
  if (b.spindleChange) {
    record->spindleChange = b.speedMode != 0 ? b.speedMode : 1;
    record->speed = static_cast<float>(b.speed);
    record->direction = b.spindleDirection;
    b.spindleChange = false;
  }
  if (b.coolant != 0) {
    record->coolant = b.coolant;
    b.coolant = 0;
  }
}

void GcodeEmulator::MakeReturnRecords() {
  BlockReader& b = block_;
  AppendToolChange();
  const double heldB = b.rotary[1];
  if (b.mTriggeredReturn) b.rotary[1] = b.previousRotary[1];
  if (b.intermediate[0] || b.intermediate[1] || b.intermediate[2]) {
    for (int i = 0; i < 3; ++i) {
      if (b.intermediate[i]) b.target[i] = b.intermediateValue[i];
      b.intermediate[i] = false;
    }
    if (b.toolLoaded) AppendMotion(kMotionRapid, b.target);
  }
  if (b.returnAxis[0] || b.returnAxis[1] || b.returnAxis[2]) {
    const float* reference = b.motion == ReturnToRef2 ? job_->refLocation2 : job_->refLocation;
    for (int i = 0; i < 3; ++i) {
      if (b.returnAxis[i]) b.target[i] = reference[i];
      b.returnAxis[i] = false;
    }
    if (b.toolLoaded) AppendMotion(kMotionRapid, b.target);
  }
  if (b.mTriggeredReturn) {
    b.rotary[1] = heldB;
    b.motion = b.previousMotion;
    b.mTriggeredReturn = false;
  } else {
    ApplyPendingChanges(lastRecord_);
  }
}

void GcodeEmulator::MakeLargeRotaryRecords() {
  BlockReader& b = block_;
  const MotionType type = b.motion == Rapid ? kMotionRapid : kMotionFeed;
  const bool moves = b.toolLoaded && (b.axisRead[0] || b.axisRead[1] || b.axisRead[2] || b.rotaryWord);
  for (int axis = 0; axis < 3; ++axis) {
    if (!b.largeRotary[axis]) continue;
    const double final = b.rotary[axis];
    const double step = final >= b.previousRotary[axis] ? kRotaryStep : -kRotaryStep;
    double value = b.previousRotary[axis];
    while (std::fabs(final - value) > kRotaryStep) {
      value += step;
      b.rotary[axis] = value;
      if (moves) AppendMotion(type, b.target);
    }
    b.rotary[axis] = final;
    if (moves) AppendMotion(type, b.target);
    break;
  }
  for (bool& flag : b.largeRotary) flag = false;
}

namespace {

// The centre of an R arc in the plane (u, v components), or false when no
// circle of that radius joins the two points. A half chord longer than the
// radius by no more than the tolerance is a half circle written with a
// rounded radius.
bool RadiusArcCentre(const double* start, const double* end, const PlaneAxes& p, double r, bool clockwise,
                     double (&centre)[3]) {
  constexpr double kHalfCircleTolerance = 0.001;
  const double du = end[p.u] - start[p.u];
  const double dv = end[p.v] - start[p.v];
  const double chord = std::sqrt(du * du + dv * dv);
  const double half = chord / 2.0;
  if (!(chord > 1e-9) || std::fabs(r) < half - kHalfCircleTolerance) return false;
  centre[p.u] = (start[p.u] + end[p.u]) / 2.0;
  centre[p.v] = (start[p.v] + end[p.v]) / 2.0;
  if (std::fabs(r) > half) {
    const double h = std::sqrt(r * r - half * half);
    const double side = (clockwise ? -1.0 : 1.0) * (r > 0 ? 1.0 : -1.0);
    centre[p.u] += side * h * -dv / chord;
    centre[p.v] += side * h * du / chord;
  }
  return true;
}

// How far the end of an arc may lie off its circle, per unit of radius and
// one unit more.
constexpr double kArcEndTolerance = 0.001;

}  // namespace

// An arc the block cannot define moves nowhere: the target goes back to
// where the tool is, so that later blocks start from there.
void GcodeEmulator::RejectArc(const std::string& why) {
  BlockReader& b = block_;
  LogBlockProblem("Error", why + "; block skipped");
  for (int i = 0; i < 3; ++i) b.target[i] = b.previousTarget[i];
}

void GcodeEmulator::MakeArcRecord() {
  BlockReader& b = block_;
  // A turning tool's arcs turn in the ZX plane whatever the plane selected.
  const PlaneAxes p = AxesOf(b.toolType == kToolTurning ? Plane::kZX : b.plane);
  const bool clockwise = b.motion == CircularCW;
  const double* start = b.previousTarget;
  const double* end = b.target;
  double centre[3] = {start[0], start[1], start[2]};
  if (b.radiusRead) {
    if (!RadiusArcCentre(start, end, p, b.radius, clockwise, centre)) {
      return RejectArc(FormatText("no arc of radius %g joins the start and end points", b.radius));
    }
  } else if (b.centreRead[p.u] || b.centreRead[p.v]) {
    for (int axis : {p.u, p.v}) {
      const double offset = config_.CircleCenterMode == 0 ? b.centre[axis] - start[axis] : b.centre[axis];
      centre[axis] = start[axis] + offset;
    }
  } else {
    return RejectArc("circular move without centre words");
  }
  // The end must lie on the circle the start and the centre give, within
  // the rounding of the written words.
  const double startRadius = std::hypot(start[p.u] - centre[p.u], start[p.v] - centre[p.v]);
  const double endRadius = std::hypot(end[p.u] - centre[p.u], end[p.v] - centre[p.v]);
  if (std::fabs(endRadius - startRadius) > kArcEndTolerance * (1.0 + startRadius)) {
    return RejectArc(FormatText("the end point is %g from the arc's centre, the start %g", endRadius, startRadius));
  }
  double startPosition[3] = {b.toolPosition[0], b.toolPosition[1], b.toolPosition[2]};
  double shift[3];
  ComputeToolPosition(b.target, b.toolPosition);
  for (int i = 0; i < 3; ++i) shift[i] = b.toolPosition[i] - b.target[i];
  MotionRecord* r = MakeRecord(kMotionCircular, b.toolPosition);
  r->direction = clockwise ? 0 : 1;
  for (int i = 0; i < 3; ++i) {
    r->arcStart[i] = static_cast<float>(start[i] + shift[i]);
    r->centre[i] = static_cast<float>(centre[i] + shift[i]);
    r->circleAxis[i] = i == p.w ? (clockwise ? -1.0f : 1.0f) : 0.0f;
  }
  ApplyUnitConversion(*r);
  CopyPoint(startPosition, r->start);
  records_.Append(r);
  lastRecord_ = r;
}

namespace {

constexpr int kMostPecks = 1000;

bool SamePoint(const double (&a)[3], const double (&b)[3]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

void SetPoint(double (&to)[3], const double (&from)[3]) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

}  // namespace

// Tapping and reaming feed out of the hole; the other cycles leave it at
// rapid.
bool GcodeEmulator::FeedsOut(int cycle) const {
  return cycle == RHTappingCycle || cycle == RightRHTappingCycle || cycle == ReamCycle || cycle == ReamDwellCycle;
}

// A move of the cycle to point; none when the tool is there already.
void GcodeEmulator::CycleMove(MotionType type, const double (&point)[3], double (&at)[3], CycleRecords& made) {
  if (SamePoint(point, at)) return;
  MotionRecord* r = AppendMotion(type, point);
  if (made.first == nullptr) made.first = r;
  if (type == kMotionFeed && made.firstFeed == nullptr) made.firstFeed = r;
  SetPoint(at, point);
}

// The pecks of a hole of that depth: one, or as many as Q takes in a peck
// cycle; 0 when that would be more than kMostPecks.
int GcodeEmulator::PeckCount(double depth) const {
  const BlockReader& b = block_;
  const bool pecking = b.motion == DrillPeckCycle || b.motion == HighSpeedPeck;
  if (!pecking || !(b.q > 0.0) || depth <= b.q) return 1;
  const double count = std::ceil(depth / b.q);
  return count > kMostPecks ? 0 : static_cast<int>(count);
}

// Down from the R level to the bottom, in pecks of Q for the peck cycles:
// after each peck the deep-hole cycle goes out to R and back at rapid to a
// tenth of Q above the depth reached; the high-speed cycle only draws back
// by that tenth of Q to break the chip.
void GcodeEmulator::DrillDown(double level, double bottom, int axis, double (&at)[3], CycleRecords& made) {
  BlockReader& b = block_;
  const double direction = bottom < level ? -1.0 : 1.0;
  int pecks = PeckCount(std::fabs(bottom - level));
  if (pecks == 0) {
    LogBlockProblem("Warning", "peck depth Q too small; hole drilled in one pass");
    pecks = 1;
  }
  double point[3];
  SetPoint(point, at);
  for (int k = 1; k <= pecks; ++k) {
    if (k > 1) {
      const double reached = point[axis];
      point[axis] = level;
      if (b.motion == DrillPeckCycle) CycleMove(kMotionRapid, point, at, made);
      point[axis] = reached - direction * b.q / 10.0;
      CycleMove(kMotionRapid, point, at, made);
    }
    point[axis] = k == pecks ? bottom : level + direction * b.q * k;
    CycleMove(kMotionFeed, point, at, made);
  }
}

// One cycle block: per repetition over the hole at the current level, down
// to R at rapid, drilled to the bottom, and back to R (or to the initial
// level after G98). In incremental mode each repetition moves by the
// block's increment.
void ExpandDrillCycle(GcodeEmulator& emulator) {
  BlockReader& b = emulator.block_;
  int repeats = b.lRead ? b.repeat : 1;
  if (repeats > kMostRepeats) {
    emulator.LogBlockProblem("Warning", "repeat count L above " + std::to_string(kMostRepeats) + "; " +
                                            std::to_string(kMostRepeats) + " repetitions made");
    repeats = kMostRepeats;
  }
  const PlaneAxes p = AxesOf(b.plane);
  const int axis = p.w;
  const double initial = b.cycleInitial[axis];
  const double level = b.incremental ? initial + b.level : b.workOffset[axis] + b.level;
  const double bottom = b.incremental ? level + b.cycleDepthWord : b.cycleDepth;
  const double step[3] = {b.target[0] - b.previousTarget[0], b.target[1] - b.previousTarget[1],
                          b.target[2] - b.previousTarget[2]};
  // A hole makes at most three moves a peck and four besides: a block whose
  // holes would write more than the bound of CL lines is refused whole.
  const double moves = repeats * (3.0 * std::max(1, emulator.PeckCount(std::fabs(bottom - level))) + 4.0);
  if (moves > static_cast<double>(emulator.bounds_.clLines)) {
    emulator.LogBlockProblem("Error", FormatText("the cycle's %d holes would make about %.0f moves, more than %ld; "
                                                 "block skipped",
                                                 repeats, moves, emulator.bounds_.clLines));
    SetPoint(b.target, b.previousTarget);
    b.repeat = 1;
    b.lRead = false;
    return;
  }
  const bool feedsOut = emulator.FeedsOut(b.motion);
  GcodeEmulator::CycleRecords made;
  double at[3];
  SetPoint(at, b.previousTarget);
  double hole[3];
  SetPoint(hole, b.target);
  for (int n = 0; n < repeats; ++n) {
    if (n > 0 && b.incremental) {
      hole[p.u] += step[p.u];
      hole[p.v] += step[p.v];
    }
    double point[3];
    SetPoint(point, hole);
    point[axis] = at[axis];
    emulator.CycleMove(kMotionRapid, point, at, made);
    point[axis] = level;
    emulator.CycleMove(kMotionRapid, point, at, made);
    emulator.DrillDown(level, bottom, axis, at, made);
    SetPoint(point, at);
    point[axis] = level;
    if (feedsOut) emulator.CycleMove(kMotionFeed, point, at, made);
    if (b.returnToInitial) point[axis] = initial;
    emulator.CycleMove(kMotionRapid, point, at, made);
  }
  // The tool stays where the cycle left it; the next move starts there.
  SetPoint(b.target, at);
  // The feed goes with the first move into the material, the spindle and
  // coolant with the first move of the block.
  const bool spindle = b.spindleChange;
  const int coolant = b.coolant;
  if (made.firstFeed != nullptr) {
    b.spindleChange = false;
    b.coolant = 0;
    emulator.ApplyPendingChanges(made.firstFeed);
    b.spindleChange = spindle;
    b.coolant = coolant;
  }
  if (made.first != nullptr) emulator.ApplyPendingChanges(made.first);
  b.repeat = 1;
  b.lRead = false;
}

void GcodeEmulator::RestoreOneShot() {
  BlockReader& b = block_;
  if (b.motion == ReturnToRef || b.motion == ReturnToRef2) {
    b.motion = b.previousMotion;
  } else if (b.oneShot) {
    if (b.motion == DataSetting) {
      b.dataSetting = false;
      b.dataSetTarget = true;
    }
    if (b.motion == MachCoordSys) b.activeFixture = b.savedFixture;
    b.motion = b.previousMotion;
    b.oneShot = false;
  }
}

MotionRecordList& GcodeEmulator::FinishRecords() {
  ApplyCutterCompensation(true);
  return records_;
}

MotionRecordList& GcodeEmulator::MakeRecords() {
  BlockReader& b = block_;
  lastRecord_ = nullptr;
  if (b.programState == ProgramEnd || b.programState == EndProgram) {
    ApplyCutterCompensation(true);
    return records_;
  }
  if (b.pendingUnits != 2) {
    auto* r = new MotionRecord;
    r->sequence = Sequence();
    r->text = b.current.text;
    r->kind = kRecordUnits;
    r->motionType = kMotionNone;
    r->units = job_->unitConversion == NoConversion ? b.pendingUnits : job_->unitConversion == MetricToInch ? 0 : 1;
    records_.Append(r);
    b.pendingUnits = 2;
  }
  if (b.motion == ReturnToRef || b.motion == ReturnToRef2) {
    MakeReturnRecords();
  } else if (b.largeRotary[0] || b.largeRotary[1] || b.largeRotary[2]) {
    AppendToolChange();
    MakeLargeRotaryRecords();
    ApplyPendingChanges(lastRecord_);
  } else if (b.motion == Rapid || b.motion == MachCoordSys || b.motion == Linear) {
    AppendToolChange();
    // Moves before the first tool change are kept: the program asked for them.
    if (b.axisWord) AppendMotion(b.motion == Linear ? kMotionFeed : kMotionRapid, b.target);
    ApplyPendingChanges(lastRecord_);
  } else if (b.motion == CircularCW || b.motion == CircularCCW) {
    AppendToolChange();
    // A block with only F, say, moves nowhere; centre words alone make a
    // full circle.
    const bool centre = b.centreRead[0] || b.centreRead[1] || b.centreRead[2];
    if (b.axisRead[0] || b.axisRead[1] || b.axisRead[2] || centre || b.radiusRead) MakeArcRecord();
    ApplyPendingChanges(lastRecord_);
  } else if (IsDrillCycle(b.motion) && b.cycleActive) {
    AppendToolChange();
    // A block without a position (a comment, a feed) drills no hole.
    if (b.axisRead[0] || b.axisRead[1] || b.axisRead[2] || b.levelRead) ExpandDrillCycle(*this);
    ApplyPendingChanges(lastRecord_);
  } else {
    AppendToolChange();
    ApplyPendingChanges(lastRecord_);
    // The holes of a cycle the emulator does not expand: the tool stays
    // where it is, and so does the target the next move starts from.
    if (b.positionsHeld) {
      for (int i = 0; i < 3; ++i) b.target[i] = b.previousTarget[i];
    }
  }
  RestoreOneShot();
  ApplyCutterCompensation(false);
  return records_;
}
