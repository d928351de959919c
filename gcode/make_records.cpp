// Turning the modal state left by an interpreted block into motion,
// tool-change, settings and units records.
#include <cmath>

#include "gcode/gcode_emulator.h"

namespace {

constexpr double kRotaryStep = 3.0;

// The two components of each plane (XY, ZX, YZ) and its normal.
struct PlaneAxes {
  int u, v, w;
};
PlaneAxes AxesOf(int plane) {
  if (plane == 1) return {2, 0, 1};
  if (plane == 2) return {1, 2, 0};
  return {0, 1, 2};
}

int DrillingAxis(int plane) { return AxesOf(plane).w; }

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

void GcodeEmulator::ComputeToolPosition(const double (&target)[3], double (&position)[3]) const {
  const BlockReader& b = *block;
  const double length = config.AddToolSetLength ? b.toolLength : 0.0;
  for (int i = 0; i < 3; ++i) position[i] = target[i] - length * b.toolAxis[i];
}

MotionRecord* GcodeEmulator::MakeRecord(MotionType type, const double (&end)[3]) {
  const BlockReader& b = *block;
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
  BlockReader& b = *block;
  double start[3] = {b.toolPosition[0], b.toolPosition[1], b.toolPosition[2]};
  ComputeToolPosition(target, b.toolPosition);
  MotionRecord* r = MakeRecord(type, b.toolPosition);
  ApplyUnitConversion(*r);
  CopyPoint(start, r->start);
  records.Append(r);
  lastRecord_ = r;
  return r;
}

void GcodeEmulator::AppendToolChange() {
  BlockReader& b = *block;
  if (!b.toolChangePending) return;
  auto* r = new MotionRecord;
  r->sequence = Sequence();
  r->text = b.current.text;
  r->kind = kRecordToolChange;
  r->motionType = kMotionNone;
  r->tool = b.activeTool;
  records.Append(r);
  lastRecord_ = r;
  b.toolChangePending = false;
}

void GcodeEmulator::ApplyPendingChanges(MotionRecord* record) {
  BlockReader& b = *block;
  const bool feed = b.feedMode != 0 && b.feedRead;
  if (!feed && !b.spindleChange && b.coolant == 0) return;
  if (record == nullptr) {
    record = new MotionRecord;
    record->sequence = Sequence();
    record->text = b.current.text;
    record->kind = kRecordSettings;
    record->motionType = kMotionNone;
    records.Append(record);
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
  BlockReader& b = *block;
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
  BlockReader& b = *block;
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

void GcodeEmulator::MakeArcRecord() {
  BlockReader& b = *block;
  const int savedPlane = b.plane;
  if (b.toolType == kToolTurning) b.plane = 1;
  const PlaneAxes p = AxesOf(b.plane);
  const bool clockwise = b.motion == CircularCW;
  const double* start = b.previousTarget;
  const double* end = b.target;
  double centre[3] = {start[0], start[1], start[2]};
  bool defined = true;
  if (b.radiusRead) {
    const double du = end[p.u] - start[p.u];
    const double dv = end[p.v] - start[p.v];
    const double chord = std::sqrt(du * du + dv * dv);
    const double half = chord / 2.0;
    const double r = b.radius;
    defined = chord > 1e-9;
    centre[p.u] = (start[p.u] + end[p.u]) / 2.0;
    centre[p.v] = (start[p.v] + end[p.v]) / 2.0;
    // A radius shorter than half the chord is taken as the half circle.
    if (defined && std::fabs(half - std::fabs(r)) > 0.001 && std::fabs(r) > half) {
      const double h = std::sqrt(r * r - half * half);
      const double side = (clockwise ? -1.0 : 1.0) * (r > 0 ? 1.0 : -1.0);
      centre[p.u] += side * h * -dv / chord;
      centre[p.v] += side * h * du / chord;
    }
  } else {
    for (int axis : {p.u, p.v}) {
      const double offset = config.CircleCenterMode == 0 ? b.centre[axis] - start[axis] : b.centre[axis];
      centre[axis] = start[axis] + offset;
    }
  }
  double startPosition[3] = {b.toolPosition[0], b.toolPosition[1], b.toolPosition[2]};
  double shift[3];
  ComputeToolPosition(b.target, b.toolPosition);
  for (int i = 0; i < 3; ++i) shift[i] = b.toolPosition[i] - b.target[i];
  MotionRecord* r = MakeRecord(defined ? kMotionCircular : kMotionFeed, b.toolPosition);
  if (defined) {
    r->direction = clockwise ? 0 : 1;
    for (int i = 0; i < 3; ++i) {
      r->arcStart[i] = static_cast<float>(start[i] + shift[i]);
      r->centre[i] = static_cast<float>(centre[i] + shift[i]);
      r->circleAxis[i] = i == p.w ? (clockwise ? -1.0f : 1.0f) : 0.0f;
    }
  }
  ApplyUnitConversion(*r);
  CopyPoint(startPosition, r->start);
  records.Append(r);
  lastRecord_ = r;
  b.plane = savedPlane;
  for (int i = 0; i < 3; ++i) {
    b.centre[i] = 0.0;
    b.centreRead[i] = false;
  }
  b.radiusRead = false;
}

void ExpandDrillCycle(GcodeEmulator& emulator, bool retractToR) {
  BlockReader& b = *emulator.block;
  const int repeats = b.lRead ? b.repeat : 1;
  const int axis = DrillingAxis(b.plane);
  for (int n = 0; n < repeats; ++n) {
    double hole[3] = {b.target[0], b.target[1], b.target[2]};
    double level[3] = {hole[0], hole[1], hole[2]};
    double bottom[3] = {hole[0], hole[1], hole[2]};
    if (b.incremental) {
      level[axis] = hole[axis] + b.level;
      bottom[axis] = level[axis] + (b.cycleDepth - b.previousTarget[axis]);
    } else {
      level[axis] = b.workOffset[axis] + b.level;
      bottom[axis] = b.cycleDepth;
    }
    MotionRecord* above = emulator.AppendMotion(kMotionRapid, hole);
    const bool feed = b.feedRead;
    b.feedRead = false;
    emulator.ApplyPendingChanges(above);
    emulator.AppendMotion(kMotionRapid, level);
    MotionRecord* down = emulator.AppendMotion(kMotionFeed, bottom);
    b.feedRead = feed;
    emulator.ApplyPendingChanges(down);
    if (retractToR) emulator.AppendMotion(kMotionFeed, level);
    if (b.returnToInitial) emulator.AppendMotion(kMotionFeed, hole);
  }
  b.repeat = 1;
  b.lRead = false;
}

void GcodeEmulator::RestoreOneShot() {
  BlockReader& b = *block;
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

MotionRecordList& GcodeEmulator::MakeRecords() {
  BlockReader& b = *block;
  lastRecord_ = nullptr;
  if (b.programState == ProgramEnd || b.programState == EndProgram) return records;
  if (b.pendingUnits != 2) {
    auto* r = new MotionRecord;
    r->sequence = Sequence();
    r->text = b.current.text;
    r->kind = kRecordUnits;
    r->motionType = kMotionNone;
    r->units = job_->unitConversion == NoConversion ? b.pendingUnits : job_->unitConversion == MetricToInch ? 0 : 1;
    records.Append(r);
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
    if (b.axisWord && b.toolLoaded) AppendMotion(b.motion == Linear ? kMotionFeed : kMotionRapid, b.target);
    ApplyPendingChanges(lastRecord_);
  } else if (b.motion == CircularCW || b.motion == CircularCCW) {
    AppendToolChange();
    // A block without an axis word (only F, say) moves nowhere.
    if (b.axisRead[0] || b.axisRead[1] || b.axisRead[2]) MakeArcRecord();
    ApplyPendingChanges(lastRecord_);
  } else if (IsDrillCycle(b.motion) && b.cycleActive) {
    AppendToolChange();
    ExpandDrillCycle(*this, true);
    ApplyPendingChanges(lastRecord_);
  } else {
    AppendToolChange();
    ApplyPendingChanges(lastRecord_);
  }
  RestoreOneShot();
  return records;
}
