// Axis movers and the chain of axes: targets from records, jumps and
// steps, and the composed motions handed to the assemblies.
#include "machine/machine_driver.h"

#include <array>
#include <cmath>
#include <cstring>

#include "foundation/session_logs.h"
#include "gcode/motion_record.h"
#include "machine/assembly.h"
#include "machine/machine_axis.h"

namespace {

// Values below this mark an axis the record leaves where it is.
constexpr float kNoAxisValue = -9000.0f;

bool CarriesPosition(const MotionRecord& record) {
  return record.kind == kRecordMotion && record.motionType != kMotionNone;
}

// The length of the record's move in space; 0 for a move of rotary axes only.
float MoveLength(const MotionRecord& record) {
  const double dx = record.end[0] - record.start[0];
  const double dy = record.end[1] - record.start[1];
  const double dz = record.end[2] - record.start[2];
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

bool IsIdentity(const Matrix4& m) {
  const Matrix4 identity;
  return std::memcmp(m.m, identity.m, sizeof m.m) == 0;
}

// The axis names a record moves, in the order of RecordAxisFields.
constexpr const char* kRecordAxes[] = {"X", "Y", "Z", "A", "B", "C", "I", "J", "K"};
constexpr int kRecordAxisCount = 9;

template <class Record>
auto RecordAxisFields(Record& record) {
  return std::array{&record.end[0],      &record.end[1],      &record.end[2],
                    &record.address[0],  &record.address[1],  &record.address[2],
                    &record.toolAxis[0], &record.toolAxis[1], &record.toolAxis[2]};
}

// The index of the axis name in kRecordAxes, or -1.
int RecordAxisIndex(const String& name) {
  for (int i = 0; i < kRecordAxisCount; ++i) {
    if (name == kRecordAxes[i]) return i;
  }
  return -1;
}

}  // namespace

bool RecordAxisValue(const MotionRecord& record, const String& name, float& value) {
  const int index = RecordAxisIndex(name);
  if (!CarriesPosition(record) || index < 0) return false;
  const double held = *RecordAxisFields(record)[index];
  if (held < kNoAxisValue) return false;
  // The linear axes carry the spindle, the tool's set length above the tip.
  value = static_cast<float>(index < 3 ? held + record.toolOffset[index] : held);
  return true;
}

bool MakeSingleAxisRecord(MotionRecord& record, const String& name, float value) {
  const int index = RecordAxisIndex(name);
  if (index < 0) return false;
  record.kind = kRecordMotion;
  record.motionType = kMotionFeed;
  for (double* field : RecordAxisFields(record)) *field = 2 * kNoAxisValue;
  *RecordAxisFields(record)[index] = value;
  return true;
}

void AxisMover::SetTarget(const MotionRecord* record, const SetupOptions& options) {
  motion.SetIdentity();
  done = false;
  active = false;
  clId = record != nullptr ? record->sequence : 0;
  steps = 1;
  stepsMade = 0;
  if (options.motionMode == kMotionToZero) {
    active = true;
    return;
  }
  start = target = axis->position;
  active = record != nullptr && RecordAxisValue(*record, axis->name, target);
  if (!active) {
    done = true;
    return;
  }
  if (options.motionMode != kMotionSteps || !(options.stepLength > 0.0f)) return;
  // The move's length sets the step count, so that every axis of a record
  // takes the same number of steps and they arrive together.
  const float length = MoveLength(*record);
  const float distance = length > 0.0f ? length : options.stepLength;
  const double wanted = std::ceil(static_cast<double>(distance) / options.stepLength);
  steps = wanted < 1.0 ? 1 : wanted > kMaxMotionSteps ? kMaxMotionSteps : static_cast<std::int32_t>(wanted);
  increment = (target - start) / static_cast<float>(steps);
}

void AxisMover::Step(std::int32_t mode) {
  if (!active && mode != kMotionToZero) return;
  if (mode == kMotionToZero) {
    axis->ReturnToZero(motion);
    done = true;
  } else if (mode == kMotionSteps && stepsMade + 1 < steps) {
    ++stepsMade;
    axis->Move(increment, motion, true);
  } else {
    // The last step goes to the target itself, free of the steps' rounding.
    stepsMade = steps;
    axis->Move(target, motion, false);
    done = true;
  }
  ReportTravelLimit();
}

void AxisMover::ReportTravelLimit() {
  const String message = axis->TravelLimitMessage();
  if (message == reportedLimit) return;
  reportedLimit = message;
  if (message.Length() == 0) return;
  const String at = AtClIdWords(clId);
  WriteErrorLogIndented(at.Length() == 0 ? message : message + String("  ") + at, true);
  ++limitReports;
}

Matrix4 AxisChainNode::Composed() const {
  Matrix4 composed;
  if (parent) composed = parent->Composed();
  if (mover) Matrix4::Multiply(composed, composed, mover->motion);
  return composed;
}

void AxisChainNode::Apply() {
  matrix = Composed();
  if (!IsIdentity(matrix) && axis->assembly) axis->assembly->MoveWithAxis(matrix);
}
