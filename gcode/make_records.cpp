// Turning the modal state left by an interpreted block into motion,
// tool-change, settings and units records.
#include <algorithm>
#include <cmath>

#include "engine/messages.h"
#include "gcode/cutter_compensation.h"
#include "gcode/gcode_emulator.h"
#include "gcode/gcode_text.h"

namespace {

constexpr double kRotaryStep = 3.0;

void CopyPoint(const double (&from)[3], double (&to)[3]) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

}  // namespace

double GcodeEmulator::UnitFactor() const {
  if (job_->unitConversion == NoConversion) return 1.0;
  return job_->unitConversion == MetricToInch ? 1.0 / 25.4 : 25.4;
}

void GcodeEmulator::ApplyUnitConversion(MotionRecord& r) const {
  if (job_->unitConversion == NoConversion) return;
  const double factor = UnitFactor();
  r.units = job_->unitConversion == MetricToInch ? kUnitsInch : kUnitsMetric;
  for (double& v : r.end) v *= factor;
  for (double& v : r.toolOffset) v *= factor;
  if (r.motionType == kMotionCircular) {
    for (int i = 0; i < 3; ++i) {
      r.arcStart[i] *= factor;
      r.centre[i] *= factor;
    }
  }
  // U, V, W are lengths; A, B, C are angles and keep their degrees.
  for (int i = 3; i < 6; ++i) {
    if (r.address[i] != 0.0) r.address[i] *= factor;
  }
}

void GcodeEmulator::ComputeToolPosition(const double (&target)[3], double (&position)[3]) {
  ModalState& m = block_.modal;
  // The tip lies the tool's set length below the programmed point, less
  // the tool length offset in force (G43 H of that length puts the tip there).
  const double length = config_.AddToolSetLength ? m.toolLength - m.lengthOffset : 0.0;
  // An attached machine gives the tool's place and axis as the table sees
  // them.
  const double axes[6] = {target[0], target[1], target[2], m.rotary[0], m.rotary[1], m.rotary[2]};
  if (machine_ && machine_->ToolInTableFrame(axes, length, position, m.toolAxis) == 1) return;
  for (int i = 0; i < 3; ++i) position[i] = target[i] - length * m.toolAxis[i];
}

MotionRecord* GcodeEmulator::NewBlockRecord(MotionRecordKind kind, MotionType type) {
  auto* r = new MotionRecord;
  r->sequence = Sequence();
  r->place = block_.current.place;
  r->text = block_.current.text;
  r->kind = kind;
  r->motionType = type;
  return r;
}

MotionRecord* GcodeEmulator::MakeRecord(MotionType type, const double (&end)[3]) {
  ModalState& m = block_.modal;
  const WordsRead& w = block_.words;
  // Once until a feed is given: each feed move after it lacks one too.
  if (type != kMotionRapid && !(m.feed > 0.0) && !m.feedMissingReported) {
    LogBlockProblem("Warning", "feed move without a feed rate above 0; moved without one");
    m.feedMissingReported = true;
  }
  MotionRecord* r = NewBlockRecord(kRecordMotion, type);
  CopyPoint(end, r->end);
  CopyPoint(m.toolAxis, r->toolAxis);
  r->compensation = m.compensation;
  if (w.rotaryWord) {
    for (int i = 0; i < 3; ++i) r->address[i] = m.rotary[i];
  }
  return r;
}

// A rapid or feed record to the tool position of target, appended with the
// position before it as its start.
MotionRecord* GcodeEmulator::AppendMotion(MotionType type, const double (&target)[3]) {
  ModalState& m = block_.modal;
  double start[3] = {m.toolPosition[0], m.toolPosition[1], m.toolPosition[2]};
  ComputeToolPosition(target, m.toolPosition);
  MotionRecord* r = MakeRecord(type, m.toolPosition);
  for (int i = 0; i < 3; ++i) r->toolOffset[i] = target[i] - m.toolPosition[i];
  ApplyUnitConversion(*r);
  CopyPoint(start, r->start);
  records_.Append(r);
  lastRecord_ = r;
  return r;
}

void GcodeEmulator::AppendText(const std::string& line) {
  MotionRecord* r = NewBlockRecord(kRecordText, kMotionNone);
  r->text = line;
  records_.Append(r);
}

void GcodeEmulator::AppendToolChange() {
  ModalState& m = block_.modal;
  if (!m.toolChangePending) return;
  MotionRecord* r = NewBlockRecord(kRecordToolChange, kMotionNone);
  r->tool = m.activeTool;
  records_.Append(r);
  lastRecord_ = r;
  m.toolChangePending = false;
}

void GcodeEmulator::ApplyPendingChanges(MotionRecord* record) {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  const bool feed = m.feedMode != 0 && w.feedRead;
  if (!feed && !w.spindleChange && m.coolant == 0) return;
  if (record == nullptr) {
    record = NewBlockRecord(kRecordSettings, kMotionNone);
    records_.Append(record);
    lastRecord_ = record;
  }
  if (feed) {
    record->feedChange = m.feedMode;
    record->feed = m.feed;
    w.feedRead = false;
  }
  if (w.spindleChange) {
    record->spindleChange = m.speedMode != 0 ? m.speedMode : kSpeedRpm;
    record->speed = m.speed;
    record->direction = m.spindleDirection;
    w.spindleChange = false;
  }
  if (m.coolant != 0) {
    record->coolant = m.coolant;
    m.coolant = 0;
  }
}

// A return made before the first tool change is written as the moves
// around it are: the tool goes there all the same.
void GcodeEmulator::MakeReturnRecords() {
  ModalState& m = block_.modal;
  AppendToolChange();
  const double heldB = m.rotary[1];
  if (m.mTriggeredReturn) m.rotary[1] = m.previousRotary[1];
  if (m.intermediate[0] || m.intermediate[1] || m.intermediate[2]) {
    for (int i = 0; i < 3; ++i) {
      if (m.intermediate[i]) m.target[i] = m.intermediateValue[i];
      m.intermediate[i] = false;
    }
    AppendMotion(kMotionRapid, m.target);
  }
  if (m.returnAxis[0] || m.returnAxis[1] || m.returnAxis[2]) {
    const float* reference = m.motion == ReturnToRef2 ? job_->refLocation2 : job_->refLocation;
    for (int i = 0; i < 3; ++i) {
      if (m.returnAxis[i]) m.target[i] = MachinePointTarget(i, FloatDigits(reference[i]));
      m.returnAxis[i] = false;
    }
    AppendMotion(kMotionRapid, m.target);
  }
  if (m.mTriggeredReturn) {
    m.rotary[1] = heldB;
    m.motion = m.previousMotion;
    m.mTriggeredReturn = false;
  } else {
    ApplyPendingChanges(lastRecord_);
  }
}

void GcodeEmulator::MakeLargeRotaryRecords() {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  // A G53 block moves at rapid, as it does without a large turn; moves
  // made before the first tool change are kept, as they are there.
  const MotionType type = m.motion == Rapid || m.motion == MachCoordSys ? kMotionRapid : kMotionFeed;
  const bool moves = w.axisRead[0] || w.axisRead[1] || w.axisRead[2] || w.rotaryWord;
  for (int axis = 0; axis < 3; ++axis) {
    if (!m.largeRotary[axis]) continue;
    const double final = m.rotary[axis];
    const double step = final >= m.previousRotary[axis] ? kRotaryStep : -kRotaryStep;
    double value = m.previousRotary[axis];
    while (std::fabs(final - value) > kRotaryStep) {
      value += step;
      m.rotary[axis] = value;
      if (moves) AppendMotion(type, m.target);
    }
    m.rotary[axis] = final;
    if (moves) AppendMotion(type, m.target);
    break;
  }
  for (bool& flag : m.largeRotary) flag = false;
}

namespace {

// How far the chord of an R arc may be longer than the diameter and the arc
// still be taken as the half circle: the rounding of three-decimal words
// (a post's 0.426 against 2R 0.424 in inches), which is also what a control
// accepts in a metric program.
constexpr double kHalfCircleChordExcess = 0.0025;

// The centre of an R arc in the plane (u, v components), or false when no
// circle of that radius joins the two points. A chord a little longer than
// the diameter is a half circle written with a rounded radius.
bool RadiusArcCentre(const double* start, const double* end, const PlaneAxes& p, double r, bool clockwise,
                     double (&centre)[3]) {
  const double du = end[p.u] - start[p.u];
  const double dv = end[p.v] - start[p.v];
  const double chord = std::sqrt(du * du + dv * dv);
  const double half = chord / 2.0;
  if (!(chord > 1e-9) || 2.0 * std::fabs(r) < chord - kHalfCircleChordExcess) return false;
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

// How far the end of a centre arc may lie off the circle its start gives, as
// a control allows for the rounding of the written words: a small length in
// the program's units (the smaller inch one while no G21 has said the program
// is metric) and a thousandth of the radius.
double ArcEndTolerance(int units, double radius) {
  constexpr double kInches = 0.0028;
  constexpr double kMillimetres = 0.028;
  return (units == kUnitsMetric ? kMillimetres : kInches) + 0.001 * radius;
}

// The least radius of a compensated arc's path, per unit of radius and one
// unit more: below it the CL circle would have no radius.
constexpr double kOffsetArcLeast = 1e-6;

}  // namespace

// An arc the block cannot define moves nowhere: the target goes back to
// where the tool is, so that later blocks start from there.
void GcodeEmulator::RejectArc(const std::string& why) {
  ModalState& m = block_.modal;
  LogBlockProblem("Error", why + "; block skipped");
  for (int i = 0; i < 3; ++i) m.target[i] = m.previousTarget[i];
}

// Under compensation the tool follows the arc's circle moved by the
// compensation radius; inside an arc no larger than the cutter that circle
// does not exist, and a controller refuses the block.
bool GcodeEmulator::CutterFitsArc(double radius, bool clockwise, Plane arcPlane) const {
  const ModalState& m = block_.modal;
  const bool on = m.compensation == kCompLeft || m.compensation == kCompRight;
  if (!on || m.compensationRadius == 0.0 || arcPlane != m.plane) return true;
  // The records, which compensation offsets, carry the converted units.
  const double written = radius * UnitFactor();
  const double offset = OffsetArcRadius(written, clockwise, m.compensation, m.compensationRadius);
  return offset > kOffsetArcLeast * (1.0 + written);
}

void GcodeEmulator::MakeArcRecord() {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  // A turning tool's arcs turn in the ZX plane whatever the plane selected.
  const PlaneAxes p = AxesOf(m.toolType == kToolTurning ? Plane::kZX : m.plane);
  const bool clockwise = m.motion == CircularCW;
  const double* start = m.previousTarget;
  const double* end = m.target;
  double centre[3] = {start[0], start[1], start[2]};
  if (w.centreRead[p.w]) {
    LogBlockProblem("Warning", FormatText("%c is no centre word of an arc in this plane; word skipped",
                                          config_.LetterOf(CircleHorzCenter + p.w)));
  }
  if (w.radiusRead) {
    if (w.centreRead[p.u] || w.centreRead[p.v]) LogBlockProblem("Warning", "arc given by R and by centre words; R used");
    if (!RadiusArcCentre(start, end, p, w.radius, clockwise, centre)) {
      return RejectArc(FormatText("no arc of radius %g joins the start and end points", w.radius));
    }
  } else if (w.centreRead[p.u] || w.centreRead[p.v]) {
    for (int axis : {p.u, p.v}) {
      const double offset = config_.CircleCenterMode == 0 ? w.centre[axis] - start[axis] : w.centre[axis];
      centre[axis] = start[axis] + offset;
    }
  } else {
    return RejectArc("circular move without centre words");
  }
  // The end must lie on the circle the start and the centre give, within
  // the rounding of the written words.
  const double startRadius = std::hypot(start[p.u] - centre[p.u], start[p.v] - centre[p.v]);
  const double endRadius = std::hypot(end[p.u] - centre[p.u], end[p.v] - centre[p.v]);
  if (std::fabs(endRadius - startRadius) > ArcEndTolerance(m.units, startRadius)) {
    return RejectArc(FormatText("the end point is %g from the arc's centre, the start %g", endRadius, startRadius));
  }
  if (!CutterFitsArc(startRadius, clockwise, m.toolType == kToolTurning ? Plane::kZX : m.plane)) {
    return RejectArc(FormatText("the cutter of compensation radius %g does not fit inside the arc of radius %g",
                                m.compensationRadius, startRadius));
  }
  double startPosition[3] = {m.toolPosition[0], m.toolPosition[1], m.toolPosition[2]};
  double shift[3];
  ComputeToolPosition(m.target, m.toolPosition);
  for (int i = 0; i < 3; ++i) shift[i] = m.toolPosition[i] - m.target[i];
  MotionRecord* r = MakeRecord(kMotionCircular, m.toolPosition);
  r->direction = clockwise ? kTurnClockwise : kTurnCounterClockwise;
  for (int i = 0; i < 3; ++i) {
    r->toolOffset[i] = -shift[i];
    r->arcStart[i] = start[i] + shift[i];
    r->centre[i] = centre[i] + shift[i];
    r->circleAxis[i] = i == p.w ? (clockwise ? -1.0 : 1.0) : 0.0;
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
  const ModalState& m = block_.modal;
  const bool pecking = m.motion == DrillPeckCycle || m.motion == HighSpeedPeck;
  if (!pecking || !(m.q > 0.0) || depth <= m.q) return 1;
  const double count = std::ceil(depth / m.q);
  return count > kMostPecks ? 0 : static_cast<int>(count);
}

// Down from the R level to the bottom, in pecks of Q for the peck cycles:
// after each peck the deep-hole cycle goes out to R and back at rapid to a
// tenth of Q above the depth reached; the high-speed cycle only draws back
// by that tenth of Q to break the chip.
void GcodeEmulator::DrillDown(double level, double bottom, int axis, double (&at)[3], CycleRecords& made) {
  ModalState& m = block_.modal;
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
      if (m.motion == DrillPeckCycle) CycleMove(kMotionRapid, point, at, made);
      point[axis] = reached - direction * m.q / 10.0;
      CycleMove(kMotionRapid, point, at, made);
    }
    point[axis] = k == pecks ? bottom : level + direction * m.q * k;
    CycleMove(kMotionFeed, point, at, made);
  }
}

// One cycle block: per repetition over the hole at the current level, down
// to R at rapid, drilled to the bottom, and back to R (or to the initial
// level after G98). In incremental mode each repetition moves by the
// block's increment.
void ExpandDrillCycle(GcodeEmulator& emulator) {
  ModalState& m = emulator.block_.modal;
  WordsRead& w = emulator.block_.words;
  const int repeats = w.lRead ? emulator.BoundedRepeats(w.repeat) : 1;
  const PlaneAxes p = AxesOf(m.plane);
  const int axis = p.w;
  const double initial = m.cycleInitial[axis];
  // An absolute R level is in the work coordinates, as the hole's bottom is.
  const double level =
      m.incremental ? initial + m.level : m.workOffset[axis] + emulator.ActiveFixtureOffset(axis) + m.level;
  const double bottom = m.incremental ? level + m.cycleDepthWord : m.cycleDepth;
  const double step[3] = {m.target[0] - m.previousTarget[0], m.target[1] - m.previousTarget[1],
                          m.target[2] - m.previousTarget[2]};
  const auto refuse = [&](const std::string& why) {
    emulator.LogBlockProblem("Error", why + "; block skipped");
    SetPoint(m.target, m.previousTarget);
    w.repeat = 1;
    w.lRead = false;
  };
  // A bottom or R level never given is no level of 0.
  const int roles[] = {HorizontalAxis, VerticalAxis, SpindleAxis};
  const char axisLetter = emulator.config_.LetterOf(roles[axis]);
  if (!m.cycleDepthGiven) return refuse(FormatText("drilling cycle without its hole bottom %c", axisLetter));
  if (!m.levelGiven) return refuse("drilling cycle without its R level");
  // Pecks of no depth would drill nothing, or the hole in one pass.
  if ((m.motion == DrillPeckCycle || m.motion == HighSpeedPeck) && !(m.q > 0.0)) {
    return refuse(FormatText("peck depth Q%g is not above 0", m.q));
  }
  // The cycle retracts along the tool axis: a bottom beyond R that way
  // would feed away from the part.
  const double retract = m.cycleToolAxis[axis] < -1e-6 ? -1.0 : 1.0;
  if ((bottom - level) * retract > 0.0) {
    return refuse(FormatText("hole bottom %c%g lies beyond the R level %g", axisLetter, bottom, level));
  }
  // A hole makes at most three moves a peck and four besides: a block whose
  // holes would write more than the bound of CL lines is refused whole.
  const double moves = repeats * (3.0 * std::max(1, emulator.PeckCount(std::fabs(bottom - level))) + 4.0);
  if (moves > static_cast<double>(emulator.bounds_.clLines)) {
    return refuse(FormatText("the cycle's %d holes would make about %.0f moves, more than %ld", repeats, moves,
                             emulator.bounds_.clLines));
  }
  const bool feedsOut = emulator.FeedsOut(m.motion);
  GcodeEmulator::CycleRecords made;
  double at[3];
  SetPoint(at, m.previousTarget);
  double hole[3];
  SetPoint(hole, m.target);
  for (int n = 0; n < repeats; ++n) {
    if (n > 0 && m.incremental) {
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
    if (m.returnToInitial) point[axis] = initial;
    emulator.CycleMove(kMotionRapid, point, at, made);
  }
  // The tool stays where the cycle left it; the next move starts there.
  SetPoint(m.target, at);
  // The feed goes with the first move into the material, the spindle and
  // coolant with the first move of the block.
  const bool spindle = w.spindleChange;
  const int coolant = m.coolant;
  if (made.firstFeed != nullptr) {
    w.spindleChange = false;
    m.coolant = 0;
    emulator.ApplyPendingChanges(made.firstFeed);
    w.spindleChange = spindle;
    m.coolant = coolant;
  }
  if (made.first != nullptr) emulator.ApplyPendingChanges(made.first);
  w.repeat = 1;
  w.lRead = false;
}

// Axis words of a block whose function makes no move (after G80, in a
// dwell block, before any motion code) move nothing: the controller takes
// them as no position, so the next move starts where the tool stands.
void GcodeEmulator::SkipUnmovedAxisWords() {
  ModalState& m = block_.modal;
  const WordsRead& w = block_.words;
  const bool consumed = m.motion == ::ZeroPreset || m.motion == DataSetting;
  if (consumed || !(w.axisRead[0] || w.axisRead[1] || w.axisRead[2])) return;
  const char* why = m.motion == Dwell ? "a dwell block moves no axis"
                                      : "no motion code (G0, G1, G2, G3 or a drilling cycle) is in force";
  LogBlockProblem("Warning", w.axisText + " skipped: " + why + "; the tool stays where it is");
  for (int i = 0; i < 3; ++i) m.target[i] = m.previousTarget[i];
}

void GcodeEmulator::RestoreOneShot() {
  ModalState& m = block_.modal;
  if (m.motion == ReturnToRef || m.motion == ReturnToRef2) {
    m.motion = m.previousMotion;
  } else if (m.oneShot) {
    if (m.motion == DataSetting) {
      // L2 alone names the first fixture offset.
      if (!m.dataSetTarget && !block_.words.offsetNumberRead) {
        LogBlockProblem("Warning", "L2 without P; fixture offset P1 set");
      }
      m.dataSetting = false;
      m.dataSetTarget = true;
    }
    m.motion = m.previousMotion;
    m.oneShot = false;
  }
}

MotionRecordList& GcodeEmulator::FinishRecords() {
  ApplyCutterCompensation(true);
  return records_;
}

MotionRecordList& GcodeEmulator::MakeRecords() {
  ModalState& m = block_.modal;
  WordsRead& w = block_.words;
  lastRecord_ = nullptr;
  if (m.pendingUnits != kUnitsNotStated) {
    MotionRecord* r = NewBlockRecord(kRecordUnits, kMotionNone);
    r->units = job_->unitConversion == NoConversion ? m.pendingUnits : job_->unitConversion == MetricToInch ? kUnitsInch : kUnitsMetric;
    records_.Append(r);
    m.pendingUnits = kUnitsNotStated;
  }
  if (m.motion == ReturnToRef || m.motion == ReturnToRef2) {
    MakeReturnRecords();
  } else if (m.largeRotary[0] || m.largeRotary[1] || m.largeRotary[2]) {
    AppendToolChange();
    MakeLargeRotaryRecords();
    ApplyPendingChanges(lastRecord_);
  } else if (m.motion == Rapid || m.motion == MachCoordSys || m.motion == Linear) {
    AppendToolChange();
    // Moves before the first tool change are kept: the program asked for them.
    if (w.axisWord) AppendMotion(m.motion == Linear ? kMotionFeed : kMotionRapid, m.target);
    ApplyPendingChanges(lastRecord_);
  } else if (m.motion == CircularCW || m.motion == CircularCCW) {
    AppendToolChange();
    // A block with only F, say, moves nowhere; centre words alone make a
    // full circle.
    const bool centre = w.centreRead[0] || w.centreRead[1] || w.centreRead[2];
    // Many controllers take P (or L) as the turns of a helix.
    if (!w.countText.empty()) {
      LogBlockProblem("Warning", w.countText + " in an arc block: turns of a helix are not emulated; skipped");
    }
    if (w.axisRead[0] || w.axisRead[1] || w.axisRead[2] || centre || w.radiusRead) MakeArcRecord();
    ApplyPendingChanges(lastRecord_);
  } else if (IsDrillCycle(m.motion) && m.cycleActive) {
    AppendToolChange();
    // A block without a position (a comment, a feed) drills no hole.
    if (w.axisRead[0] || w.axisRead[1] || w.axisRead[2] || w.levelRead) ExpandDrillCycle(*this);
    ApplyPendingChanges(lastRecord_);
  } else {
    AppendToolChange();
    ApplyPendingChanges(lastRecord_);
    // The holes of a cycle the emulator does not expand: the tool stays
    // where it is, and so does the target the next move starts from.
    if (m.positionsHeld) {
      for (int i = 0; i < 3; ++i) m.target[i] = m.previousTarget[i];
    } else {
      SkipUnmovedAxisWords();
    }
  }
  RestoreOneShot();
  // The program end acts after the block's move: the move compensation
  // still holds is resolved with it.
  ApplyCutterCompensation(ProgramEnded());
  return records_;
}
