#include "apt/circle_statement.h"

#include <cmath>
#include <cstring>
#include <string>

#include "apt/arc_motions.h"
#include "apt/reader_state.h"
#include "apt/statement_fields.h"
#include "engine/quantity_bounds.h"
#include "engine/toolpath.h"

namespace {

// The numbers of a circle record: centre, axis and radius. A CIRCLE of
// centre and axis alone has the radius of the arc's start.
constexpr int kCircleValues = 7;
constexpr int kCentreAndAxisValues = 6;
// A record with more fields than this (record number and keyword
// included) describes its arc the other way round.
constexpr int kReversingFieldCount = 10;

// The direction a CIRCLE record's words after its seven values give its
// arc, in any case: clockwise (CLOCKWISE, CLW) turns about the reversed
// axis, counter-clockwise (COUNTERCLOCKWISE, CCLW) about the axis given;
// without a word the count of its fields decides. Any other word, or two
// that disagree, is unknown.
enum class CircleTurn { kAsFieldsSay, kClockwise, kCounterClockwise, kUnknownWord };

CircleTurn CircleTurnWord(const AptFields& fields, int keywordIndex, int count) {
  CircleTurn turn = CircleTurn::kAsFieldsSay;
  for (int index = keywordIndex + 1 + kCircleValues; index < count; ++index) {
    const char* field = fields.pointers[index];
    float number = 0.0f;
    if (ReadAptNumber(field, number)) continue;
    std::string word(field);
    UpperCaseLine(word.data());
    CircleTurn named = CircleTurn::kUnknownWord;
    if (word == "CLOCKWISE" || word == "CLW") named = CircleTurn::kClockwise;
    if (word == "COUNTERCLOCKWISE" || word == "CCLW") named = CircleTurn::kCounterClockwise;
    // Two words that disagree name no direction.
    if (named == CircleTurn::kUnknownWord || (turn != CircleTurn::kAsFieldsSay && turn != named))
      return CircleTurn::kUnknownWord;
    turn = named;
  }
  return turn;
}

struct CircleRecord {
  float centre[3];
  float axis[3];
  float radius;
  bool radiusGiven;
  int fieldCount;
  CircleTurn turn;
};

bool ReadCircleRecord(std::string_view heldText, CircleRecord& record) {
  AptFields fields;
  int keywordIndex = 0;
  const int count = SplitStatement(heldText, fields, keywordIndex);
  if (count <= keywordIndex) return false;
  char* keyword = fields.pointers[keywordIndex];
  UpperCaseLine(keyword);
  const bool circle = std::strcmp(keyword, "CIRCLE") == 0;
  if (!circle && std::strcmp(keyword, "ARCDAT") != 0) return false;
  const bool radiusGiven = !circle || count != keywordIndex + 1 + kCentreAndAxisValues;
  float values[kCircleValues] = {};
  for (int n = 0; n < (radiusGiven ? kCircleValues : kCentreAndAxisValues); ++n) {
    const int index = keywordIndex + 1 + n;
    // The axis is a direction; the centre and radius are lengths.
    const QuantityBound& bound = n >= 3 && n < 6 ? kAnyFloat : kNcCoordinateBound;
    if (index >= count || !ReadAptNumber(fields.pointers[index], values[n], bound)) return false;
  }
  const CircleTurn turn = circle ? CircleTurnWord(fields, keywordIndex, count) : CircleTurn::kAsFieldsSay;
  if (turn == CircleTurn::kUnknownWord) return false;
  record = {{values[0], values[1], values[2]}, {values[3], values[4], values[5]}, values[6], radiusGiven, count, turn};
  return true;
}

// The distance of point from the line through centre along axis: the
// radius, in its own plane, of an arc ending at point.
float DistanceFromAxis(const float point[3], const float centre[3], const float axis[3]) {
  float offset[3];
  for (int n = 0; n < 3; ++n) offset[n] = point[n] - centre[n];
  const float axisSquared = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
  const float along = offset[0] * axis[0] + offset[1] * axis[1] + offset[2] * axis[2];
  if (along != 0.0f && axisSquared > 0.0f)
    for (int n = 0; n < 3; ++n) offset[n] -= along / axisSquared * axis[n];
  return std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
}

void Reverse(float axis[3]) {
  for (int n = 0; n < 3; ++n) axis[n] = -axis[n];
}

// Reads the held record as the circle of the arc from the last motion to
// end: its centre placed as the program's points are, its axis turned the
// way the arc runs, its radius.
bool ResolveHeldArc(const std::string& heldText, const float end[3], CircleRecord& record) {
  const AptReaderState& r = aptReader;
  if (!ReadCircleRecord(heldText, record) || r.lastMotion == nullptr) return false;
  float* centre = record.centre;
  float* axis = record.axis;
  if (r.useXyTurning) {
    const float turned[3] = {centre[1], 0.0f, centre[0]};
    const float turnedAxis[3] = {axis[0], axis[2], 0.0f};
    for (int n = 0; n < 3; ++n) {
      centre[n] = turned[n];
      axis[n] = turnedAxis[n];
    }
  }
  if (r.translationOn)
    for (int n = 0; n < 3; ++n) centre[n] += r.translation[n];

  if (!record.radiusGiven) record.radius = DistanceFromAxis(r.lastMotion->tip, centre, axis);
  if (r.arcdatPending) {
    if (centre[2] == 0.0f) centre[2] = end[2];
    record.radius = DistanceFromAxis(end, centre, axis);
    if (r.arcDirection == 0) Reverse(axis);
  }
  const bool clockwise = record.turn == CircleTurn::kClockwise;
  if (clockwise || (record.turn == CircleTurn::kAsFieldsSay && record.fieldCount > kReversingFieldCount))
    Reverse(axis);
  return true;
}

}  // namespace

bool HeldCircleMakesArc(const std::string& heldText) {
  CircleRecord arc;
  const ClMotion* last = aptReader.lastMotion;
  return last != nullptr && ResolveHeldArc(heldText, last->tip, arc) &&
         ArcHasPlane(last->tip, arc.centre, arc.axis, arc.radius);
}

std::int16_t ProcessCircle(const std::string& heldText, float x, float y, float z, float i, float j, float k,
                           std::int32_t clId) {
  const float end[3] = {x, y, z};
  CircleRecord arc;
  if (!ResolveHeldArc(heldText, end, arc)) return kArcBadParameter;
  return AddArcMotions(aptReader.lastMotion->tip, end, arc.centre, arc.axis, arc.radius, clId, i, j, k);
}
