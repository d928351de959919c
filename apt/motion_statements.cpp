#include <cmath>

#include "apt/add_motion.h"
#include "apt/arc_motions.h"
#include "apt/canned_cycle.h"
#include "apt/circle_statement.h"
#include "apt/reader_state.h"
#include "apt/statement_fields.h"
#include "apt/statement_handlers.h"
#include "apt/statement_result.h"
#include "engine/messages.h"
#include "engine/quantity_bounds.h"
#include "engine/toolpath.h"
#include "resources/string_table.h"

namespace {

// More thread passes than this are a bad parameter, not a memory hog.
constexpr double kMostThreadPasses = 1.0e6;

// Reads parameters first .. first + count - 1 as numbers within the bound,
// by default coordinates.
bool ReadNumbers(int first, int count, float* values, const QuantityBound& bound = kNcCoordinateBound) {
  for (int n = 0; n < count; ++n)
    if (!AptParameterNumber(first + n, values[n], bound)) return false;
  return true;
}

// Parameters 1 to 3 as a point, or under USE_XY_TURNING parameters 1 and 2
// as the lathe's (z, x). Result a statement result.
std::int16_t ReadStatementPoint(float point[3]) {
  float values[3];
  if (!aptReader.useXyTurning) {
    if (aptReader.parameterCount < 3) return kAptTooFewParameters;
    if (!ReadNumbers(1, 3, point)) return kAptBadParameter;
    return kAptAccepted;
  }
  if (aptReader.parameterCount < 2) return kAptTooFewParameters;
  if (!ReadNumbers(1, 2, values)) return kAptBadParameter;
  point[0] = values[1];
  point[1] = 0.0f;
  point[2] = values[0];
  return kAptAccepted;
}

void AddTranslation(float point[3]) {
  if (!aptReader.translationOn) return;
  for (int n = 0; n < 3; ++n) point[n] += aptReader.translation[n];
}

void CopyAxis(float target[3], const float source[3]) {
  for (int n = 0; n < 3; ++n) target[n] = source[n];
}

bool IsZeroAxis(const float axis[3]) { return axis[0] == 0.0f && axis[1] == 0.0f && axis[2] == 0.0f; }

// The tip of the current group's last motion, or the origin.
void LastTip(float point[3]) {
  const ClMotion* last = aptReader.lastMotion;
  for (int n = 0; n < 3; ++n) point[n] = last != nullptr ? last->tip[n] : 0.0f;
}

std::int16_t AddPlainMotion(const float point[3], const float axis[3], std::int32_t clId) {
  return AddMotion(point[0], point[1], point[2], axis[0], axis[1], axis[2], clId, 0.0f);
}

// A held CIRCLE that no longer makes an arc where its move comes (a
// statement between them moved the tool onto its axis or began another
// tool) is refused with its own line; the move goes straight to its point.
void RefuseHeldCircle() {
  AptReaderState& r = aptReader;
  r.circlePending = false;
  LogRefusedStatement(FormatText(NcText(IDS_APT_BAD_PARAMETER), AptRecordNames[kAptCircle]), r.heldCircleStatement,
                      r.heldCircleText);
}

}  // namespace

std::int16_t GotoStatement(std::int32_t clId) {
  AptReaderState& r = aptReader;
  const int count = r.parameterCount;
  if (!r.useXyTurning && count != 3 && count != 6) return kAptTooFewParameters;
  float point[3];
  const std::int16_t read = ReadStatementPoint(point);
  if (read != kAptAccepted) return read;
  float axis[3];
  CopyAxis(axis, r.toolAxis);
  if (count == 6 && !ReadNumbers(4, 3, axis, kAnyFloat)) return kAptBadParameter;
  AddTranslation(point);
  r.attributeFlag = true;
  // CAM systems write the axis only where it changes: the axis a point
  // gives holds for the points after it, until TLAXIS, MULTAX/OFF or
  // another axis.
  if (count == 6 && !IsZeroAxis(axis)) CopyAxis(r.toolAxis, axis);

  std::int16_t built;
  if (r.cycle.on && !r.rapid) {
    built = ExpandCycle(point[0], point[1], point[2], axis[0], axis[1], axis[2], clId);
  } else if (r.circlePending && HeldCircleMakesArc(r.heldCircleText)) {
    r.circlePending = false;
    built = ProcessCircle(r.heldCircleText, point[0], point[1], point[2], axis[0], axis[1], axis[2], clId);
  } else {
    if (r.circlePending) RefuseHeldCircle();
    built = AddPlainMotion(point, axis, clId);
    // The one-shot rapid ends with its move; a modal rapid stays.
    r.rapid = r.modalRapid;
  }
  return MotionStatementResult(built);
}

std::int16_t FromStatement() {
  float point[3];
  const std::int16_t read = ReadStatementPoint(point);
  if (read != kAptAccepted) return read;
  CopyAxis(aptReader.fromPoint, point);
  aptReader.fromSet = true;
  return kAptAccepted;
}

std::int16_t GohomeStatement(std::int32_t clId) {
  MarkToolChange();
  if (!aptReader.fromSet) return kAptAccepted;
  aptReader.attributeFlag = true;
  return MotionStatementResult(AddPlainMotion(aptReader.fromPoint, aptReader.toolAxis, clId));
}

std::int16_t GodltaStatement(std::int32_t clId) {
  if (aptReader.parameterCount < 3) return kAptTooFewParameters;
  float delta[3];
  if (!ReadNumbers(1, 3, delta)) return kAptBadParameter;
  float point[3];
  LastTip(point);
  for (int n = 0; n < 3; ++n) point[n] += delta[n];
  return MotionStatementResult(AddPlainMotion(point, aptReader.toolAxis, clId));
}

std::int16_t TransStatement() {
  AptReaderState& r = aptReader;
  if (r.parameterCount < 3) return kAptTooFewParameters;
  float vector[3];
  if (!ReadNumbers(1, 3, vector)) return kAptBadParameter;
  CopyAxis(r.translation, vector);
  r.translationOn = vector[0] != 0.0f || vector[1] != 0.0f || vector[2] != 0.0f;
  return kAptAccepted;
}

// Passes of out, along one pitch towards the end, and back.
std::int16_t ThreadStatement(std::int32_t clId) {
  const AptReaderState& r = aptReader;
  float values[5];
  if (r.parameterCount < 5 || !ReadNumbers(1, 5, values, kAnyFloat)) return kAptTooFewParameters;
  if (!ReadNumbers(1, 5, values)) return kAptBadParameter;
  const float pitch = values[3];
  const float depth = values[4];
  if (!(pitch > 0.0f)) return kAptBadParameter;
  float point[3];
  LastTip(point);
  const float endZ = values[2] + (r.translationOn ? r.translation[2] : 0.0f);
  const float distance = endZ - point[2];
  const double passes = std::trunc(std::fabs(static_cast<double>(distance)) / pitch);
  if (passes > kMostThreadPasses) return kAptBadParameter;
  if (passes < 1.0) return kAptAccepted;
  const float along = distance < 0.0f ? -pitch : pitch;
  for (int pass = 0; pass < static_cast<int>(passes); ++pass) {
    float out[3] = {point[0] + depth, point[1], point[2]};
    float ahead[3] = {out[0], out[1], out[2] + along};
    float back[3] = {point[0], point[1], ahead[2]};
    for (const float* target : {out, ahead, back}) {
      const std::int16_t built = AddPlainMotion(target, r.toolAxis, clId);
      if (built != 0) return MotionStatementResult(built);
    }
    CopyAxis(point, back);
  }
  return kAptMadeMotion;
}

std::int16_t HoldCircleStatement(AptRecordCode code) {
  AptReaderState& r = aptReader;
  // A CIRCLE that makes no arc from where the tool is (a record the reader
  // does not take, no start, a start on its axis) is refused here, with its
  // own line, and the move after it goes straight to its point.
  if (code == kAptCircle) {
    r.circlePending = false;
    if (!HeldCircleMakesArc(r.statementText)) return kAptBadParameter;
  }
  r.heldCircleText = r.statementText;
  r.heldCircleStatement = r.statementCount;
  if (code == kAptCircle)
    r.circlePending = true;
  else
    r.arcdatPending = true;
  return kAptAccepted;
}

std::int16_t ArcmovStatement(std::int32_t clId) {
  AptReaderState& r = aptReader;
  if (r.parameterCount < 4) return kAptTooFewParameters;
  float values[3];
  if (!ReadNumbers(2, 3, values)) return kAptBadParameter;
  r.arcDirection = AptParameterIs(1, "CLW") ? 0 : 1;
  float point[3] = {values[0], values[1], values[2]};
  if (r.useXyTurning) {
    point[0] = values[1];
    point[1] = 0.0f;
    point[2] = values[0];
  }
  AddTranslation(point);
  r.attributeFlag = true;
  const float* axis = r.toolAxis;
  const std::int16_t built = ProcessCircle(r.heldCircleText, point[0], point[1], point[2], axis[0], axis[1], axis[2], clId);
  r.arcdatPending = false;
  r.circlePending = false;
  return MotionStatementResult(built);
}

// CALL/CIRMAC, CALL/ATPCIR, CALL/CXCIR: start, side, end and centre points
// every third parameter from the 13th.
std::int16_t CallStatement(std::int32_t clId) {
  if (!AptParameterIs(1, "CIRMAC") && !AptParameterIs(1, "ATPCIR") && !AptParameterIs(1, "CXCIR"))
    return kAptBadParameter;
  if (aptReader.parameterCount < 46) return kAptTooFewParameters;
  float points[4][3];
  for (int p = 0; p < 4; ++p)
    for (int n = 0; n < 3; ++n)
      if (!AptParameterNumber(13 + 9 * p + 3 * n, points[p][n], kNcCoordinateBound)) return kAptBadParameter;
  return MotionStatementResult(AddCircularMotion(points[0], points[1], points[2], points[3], clId));
}

std::int16_t CycleStatement(int keywordIndex, int parameterCount) {
  switch (ParseCycleStatement(keywordIndex, parameterCount)) {
    case kCycleInError:
      return kAptBadParameter;
    case kCycleOutOfMemory:
      return kAptOutOfMemory;
    default:
      return kAptAccepted;
  }
}
