// Translation of Vozidud ".inc" records into APT CL text lines. One file is
// translated at a time; IncOpenFile resets the state for each file.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "foundation/matrix4.h"
#include "foundation/vector3.h"

// Feed modes: which feed rate the last FEDRAT line put in force.
inline constexpr int kIncFeedNone = 1;
inline constexpr int kIncFeedRateA = 2;
inline constexpr int kIncFeedRateB = 3;

// An arc whose values lie beyond this size (or hold a NaN or infinity)
// gets no macro of its own; its lines carry the values for the reader to
// refuse. The other records give their lines with the values they hold,
// damaged or not: the APT CL reader refuses a line whose value is no
// number or out of its bound, and names it. A world transform that is not
// finite, reaches beyond the coordinates' bound or has flat axes is refused
// by the translator itself, with its values.
inline constexpr double kIncLargestValue = 1.0e7;

// IncTranslateRecord's result for a record that is refused: one cut short
// by the end of the file, or a world transform no machine has.
inline constexpr int kIncRecordRefused = -2;

struct IncTranslatorState {
  bool inchUnits = true;
  bool feedPerRevolution = false;
  int feedMode = kIncFeedNone;
  float feedRateA = 0.0f;  // kept from file to file
  float feedRateB = 0.0f;
  bool multiAxisWritten = false;
  bool otherAxisGiven = false;  // the last point line gave an axis other than (0, 0, 1)
  Matrix4 world;
  bool worldIsIdentity = true;
  Vector3 worldToolAxis{0.0f, 0.0f, 1.0f};
  float clearanceHeight = 0.0f;
  bool clearanceBlockFresh = true;
  std::string savedCutterLine;
  Vector3 lastPoint;  // kept from file to file
  // -1 until the header has been accepted (or a clearance block ended);
  // feed moves at feed rate A give no line while it is -1.
  int headerAccepted = -1;
};

extern IncTranslatorState incTranslator;

// The APT lines one record gives, in order, or why the record is refused.
struct IncRecordLines {
  int count = 0;
  std::array<std::string, 5> line;
  std::string problem;

  void Add(std::string text) { line[count++] = std::move(text); }
};

// Reads one record and translates it. Result -1 at the end of the file,
// 0 when the record gave no line, 1 when it gave lines.count lines, and
// kIncRecordRefused with lines.problem naming the record and its offset.
int IncTranslateRecord(std::FILE* file, int& type, IncRecordLines& lines);

// "FEDRAT / %f, <unit>" with the unit word of the units and feed kind.
std::string IncWriteFeedrate(float value);

// The five lines of the circular interpolation macro from the last point
// to end around centre (after the world transform). directionFlag 0 turns
// clockwise about normal, 1 counter-clockwise. No line when the arc has
// no direction (start or end on the centre, zero normal).
void IncWriteCircleMacro(const Vector3& centre, const Vector3& normal, const Vector3& end,
                         int directionFlag, IncRecordLines& lines);

void IncResetState();
// The world transform becomes the identity; the identity flag stays.
void IncSetIdentity();
