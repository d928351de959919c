#include "apt/inc_translator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "apt/inc_record.h"
#include "engine/messages.h"
#include "engine/quantity_bounds.h"
#include "foundation/line_rotation.h"

IncTranslatorState incTranslator;

namespace {

IncTranslatorState& state = incTranslator;

bool Usable(double value) { return std::isfinite(value) && std::fabs(value) <= kIncLargestValue; }

bool Usable(const Vector3& v) { return Usable(v.x) && Usable(v.y) && Usable(v.z); }

// The five lines of the circular interpolation macro. The plane values
// are 0, which the reader passes over, save for an arc whose record holds
// a value that no machine has: its lines carry every value it has, its
// normal in the plane values, so that the reader refuses it and names it.
void WriteCircleLines(const Vector3& plane, const Vector3& start, const Vector3& middle, const Vector3& end,
                      const Vector3& centre, IncRecordLines& lines) {
  const bool planeShown = plane.x != 0.0f || plane.y != 0.0f || plane.z != 0.0f;
  lines.Add(planeShown ? FormatText("CALL/ CIRMAC , CIRPPX = %f, CIRPPY = %f, CIRPPZ = %f, $", plane.x, plane.y, plane.z)
                       : std::string("CALL/ CIRMAC , CIRPPX = 0, CIRPPY = 0, CIRPPZ = 0, $"));
  lines.Add(FormatText("CIRSPX = %f, CIRSPY = %f, CIRSPZ = %f, $", start.x, start.y, start.z));
  lines.Add(FormatText("CIRMPX = %f, CIRMPY = %f, CIRMPZ = %f, $", middle.x, middle.y, middle.z));
  lines.Add(FormatText("CIREPX = %f, CIREPY = %f, CIREPZ = %f, $", end.x, end.y, end.z));
  lines.Add(FormatText("CIRCCX = %f, CIRCCY = %f, CIRCCZ = %f", centre.x, centre.y, centre.z));
}

Vector3 BodyVector(const IncRecord& record, std::size_t offset) {
  return {IncBodyF32(record, offset), IncBodyF32(record, offset + 4),
          IncBodyF32(record, offset + 8)};
}

Vector3 ToWorldPoint(Vector3 p) {
  if (!state.worldIsIdentity) p.Transform(state.world);
  return p;
}

Vector3 ToWorldDirection(Vector3 d) {
  if (!state.worldIsIdentity) d.TransformDirection(state.world);
  return d;
}

// The reader keeps the axis a point of six values gives for the points of
// three after it. A 3-axis point after one that gave another axis than the
// upright one names the upright axis again, which its record means.
const Vector3 kUprightAxis{0.0f, 0.0f, 1.0f};

void NoteAxisGiven(const Vector3& a) { state.otherAxisGiven = a.x != 0.0f || a.y != 0.0f || a.z != 1.0f; }

std::string PointLine(const Vector3& p, const Vector3& a) {
  NoteAxisGiven(a);
  return FormatText("GOTO / %f, %f, %f, %f, %f, %f", p.x, p.y, p.z, a.x, a.y, a.z);
}

std::string PointLine(const Vector3& p) {
  if (state.otherAxisGiven) return PointLine(p, kUprightAxis);
  return FormatText("GOTO / %f, %f, %f", p.x, p.y, p.z);
}

std::string HoleLine(const Vector3& p, const Vector3& a) {
  NoteAxisGiven(a);
  return FormatText("GOTO/ %f, %f, %f, %f, %f, %f", p.x, p.y, p.z, a.x, a.y, a.z);
}

std::string HoleLine(const Vector3& p) {
  if (state.otherAxisGiven) return HoleLine(p, kUprightAxis);
  return FormatText("GOTO/ %f, %f, %f", p.x, p.y, p.z);
}

std::string MoveLine(const Vector3& p) {
  return state.worldIsIdentity ? PointLine(p) : PointLine(p, state.worldToolAxis);
}

float RateOf(int feedMode) { return feedMode == kIncFeedRateA ? state.feedRateA : state.feedRateB; }

// Rapid (type 0) and moves at the feed in force (40 to 42).
void TranslateMove(const IncRecord& record, bool rapid, IncRecordLines& lines) {
  Vector3 p = ToWorldPoint(BodyVector(record, 0));
  if (rapid) lines.Add("RAPID");
  lines.Add(MoveLine(p));
  state.lastPoint = p;
}

// Feed moves at feed rate A (type 1) or B (type 11).
void TranslateFeedMove(const IncRecord& record, int feedMode, IncRecordLines& lines) {
  if (feedMode == kIncFeedRateA && state.headerAccepted != 0) return;
  Vector3 p = ToWorldPoint(BodyVector(record, 0));
  if (state.feedMode != feedMode) lines.Add(IncWriteFeedrate(RateOf(feedMode)));
  lines.Add(MoveLine(p));
  state.feedMode = feedMode;
  state.lastPoint = p;
}

// Multi-axis moves: rapid (100) or at feed rate A (101) or B (111).
void TranslateMultiAxisMove(const IncRecord& record, int feedMode, IncRecordLines& lines) {
  Vector3 p = ToWorldPoint(BodyVector(record, 0));
  Vector3 a = ToWorldDirection(BodyVector(record, 12));
  if (feedMode == kIncFeedNone) {
    lines.Add("RAPID");
  } else if (state.feedMode != feedMode) {
    lines.Add(IncWriteFeedrate(RateOf(feedMode)));
  }
  if (!state.multiAxisWritten) lines.Add("MULTAX/ ON");
  lines.Add(PointLine(p, a));
  if (feedMode != kIncFeedNone) state.feedMode = feedMode;
  state.multiAxisWritten = true;
  state.lastPoint = p;
}

void TranslateArc(const IncRecord& record, int directionFlag, IncRecordLines& lines) {
  Vector3 centre = ToWorldPoint(BodyVector(record, 0));
  Vector3 normal = ToWorldDirection(BodyVector(record, 12));
  Vector3 end = ToWorldPoint(BodyVector(record, 24));
  if (!Usable(centre) || !Usable(normal) || !Usable(end)) {
    WriteCircleLines(normal, state.lastPoint, state.lastPoint, end, centre, lines);
    state.lastPoint = end;
    return;
  }
  IncWriteCircleMacro(centre, normal, end, directionFlag, lines);
}

void TranslateCutter(const IncRecord& record, IncRecordLines& lines) {
  float cornerRadius = IncBodyF32(record, 0);
  float toolRadius = IncBodyF32(record, 4);
  double height = state.inchUnits ? 2.0 : 50.4;
  state.savedCutterLine = FormatText("CUTTER / %f, %f, %f, %f, %f, %f, %f", 2.0f * toolRadius,
                                     cornerRadius, 0.0, 0.0, 0.0, 0.0, height);
  lines.Add(state.savedCutterLine);
}

void TranslateTurningInsert(const IncRecord& record, IncRecordLines& lines) {
  float first = IncBodyF32(record, 0);
  float second = IncBodyF32(record, 4);
  float angle = IncBodyF32(record, 8);
  int shape = IncBodyI16(record, 20);
  if (shape == 4 && angle < 90.0f)
    lines.Add(FormatText("PPRINT/ TURN DIAMOND, %f, %f, %f, %f", first, second, angle, 45.0));
  else if (shape == 4 && angle == 90.0f)
    lines.Add(FormatText("PPRINT/ TURN SQUARE, %f, %f, %f", first, second, 45.0));
  else if (shape == 3)
    lines.Add(FormatText("PPRINT/ TURN TRIANGLE, %f, %f, %f", first, second, 45.0));
  else if (shape == 0)
    lines.Add(FormatText("PPRINT/ TURN CIRCLE, %f", second));
  else
    lines.Add(FormatText("PPRINT/ TURN CIRCLE, %f", 2.0f * first));
}

void TranslateClearanceStart(const IncRecord& record) {
  float height = IncBodyF32(record, 26);
  state.clearanceHeight = height;
  state.clearanceBlockFresh = true;
}

// Down along the world tool axis and back, from a top point in world
// coordinates.
void WriteHoleAlongAxis(const Vector3& top, float depth, const Vector3& axis,
                        IncRecordLines& lines) {
  lines.Add("RAPID");
  lines.Add(HoleLine(top, axis));
  lines.Add(HoleLine(top.Subtract(axis.Scale(depth)), axis));
  lines.Add(HoleLine(top, axis));
}

void TranslateHole(const IncRecord& record, IncRecordLines& lines) {
  Vector3 top = BodyVector(record, 0);
  float depth = IncBodyF32(record, 12);
  if (!state.worldIsIdentity) {
    top = ToWorldPoint(top);
    WriteHoleAlongAxis(top, depth, state.worldToolAxis, lines);
    state.lastPoint = top;
  } else {
    float retract = std::max(state.clearanceHeight, top.z);
    float approach = state.clearanceBlockFresh ? top.z : retract;
    lines.Add("RAPID");
    lines.Add(HoleLine({top.x, top.y, approach}));
    lines.Add(HoleLine({top.x, top.y, top.z - depth}));
    lines.Add(HoleLine({top.x, top.y, retract}));
    state.lastPoint = {top.x, top.y, retract};
  }
  state.clearanceBlockFresh = false;
}

void TranslateAxisHole(const IncRecord& record, IncRecordLines& lines) {
  Vector3 top = ToWorldPoint(BodyVector(record, 0));
  float depth = IncBodyF32(record, 12);
  Vector3 axis = ToWorldDirection(BodyVector(record, 16));
  WriteHoleAlongAxis(top, depth, axis, lines);
}

void TranslateToolChange(const IncRecord& record, IncRecordLines& lines) {
  int tool = IncBodyI16(record, 6);
  int spindleSpeed = IncBodyI16(record, 14);
  int coolant = IncBodyI16(record, 16);
  unsigned flags = IncBodyU16(record, 32);
  state.feedPerRevolution = (flags & 0x1) != 0;
  state.inchUnits = (flags & 0x3C) == 0;
  lines.Add(state.inchUnits ? "UNITS/ INCHES" : "UNITS/ MM");
  lines.Add(FormatText("SPINDL/ RPM, %d ", spindleSpeed));
  lines.Add(coolant == 0 ? "COOLNT/\t OFF" : coolant == 1 ? "COOLNT/\t FLOOD" : "COOLNT/\t MIST");
  lines.Add(FormatText("LOADTL / %i", tool));
}

void TranslateFeedRate(const IncRecord& record, int feedMode, IncRecordLines& lines) {
  float rate = IncBodyF32(record, 0);
  (feedMode == kIncFeedRateA ? state.feedRateA : state.feedRateB) = rate;
  state.feedMode = feedMode;
  lines.Add(IncWriteFeedrate(rate));
}

// Why twelve values make no world transform ("" when they do): each
// finite and within the coordinates' bound, and the axes (rows 0 to 2)
// spanning space, so that no point is flattened onto a plane or the origin.
std::string WorldProblem(const double (&values)[12]) {
  for (const double value : values)
    if (!std::isfinite(value)) return "a value is not finite";
  for (const double value : values)
    if (std::fabs(value) > kNcCoordinateBound.highest)
      return FormatText("a value lies beyond %g", kNcCoordinateBound.highest);
  const double* x = values;
  const double* y = values + 3;
  const double* z = values + 6;
  const double determinant = x[0] * (y[1] * z[2] - y[2] * z[1]) - x[1] * (y[0] * z[2] - y[2] * z[0]) +
                             x[2] * (y[0] * z[1] - y[1] * z[0]);
  const auto length = [](const double* row) { return std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]); };
  // Against the rows' lengths, so that a uniform scale does not count.
  if (!(std::fabs(determinant) > 1.0e-6 * length(x) * length(y) * length(z)))
    return "its axes are of no length or lie in one plane";
  return {};
}

void TranslateWorldCoordinates(const IncRecord& record, IncRecordLines& lines) {
  double values[12];
  for (int i = 0; i < 12; ++i) values[i] = IncBodyF64(record, 8 * static_cast<std::size_t>(i));
  if (std::string problem = WorldProblem(values); !problem.empty()) {
    std::string shown;
    for (const double value : values) shown += (shown.empty() ? "" : ", ") + FormatText("%g", value);
    lines.problem = FormatText("INC record type 206 at byte %ld: world coordinates (%s) refused: %s", record.offset,
                               shown.c_str(), problem.c_str());
    return;
  }
  Matrix4 world;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column)
      world.m[4 * row + column] = static_cast<float>(values[3 * row + column]);
  state.world = world;
  state.worldIsIdentity = std::equal(world.m, world.m + 16, Matrix4().m);
  lines.Add(state.savedCutterLine);
  if (state.worldIsIdentity) return;
  Vector3 axis(world.m[8], world.m[9], world.m[10]);
  axis.Normalize();
  state.worldToolAxis = axis;
  lines.Add("MULTAX/ON");
  lines.Add("PPRINT/  INC_WORLD_COORDS CHANGE");
}

void TranslateBody(const IncRecord& record, IncRecordLines& lines) {
  switch (record.type) {
    case 0: TranslateMove(record, true, lines); break;
    case 1: TranslateFeedMove(record, kIncFeedRateA, lines); break;
    case 11: TranslateFeedMove(record, kIncFeedRateB, lines); break;
    case 40: case 41: case 42: TranslateMove(record, false, lines); break;
    case 2: case 12: TranslateArc(record, 0, lines); break;
    case 3: case 13: TranslateArc(record, 1, lines); break;
    case 7: TranslateCutter(record, lines); break;
    case 9: TranslateTurningInsert(record, lines); break;
    case 80:
      state.clearanceBlockFresh = false;
      state.headerAccepted = 0;
      break;
    case 81: TranslateClearanceStart(record); break;
    case 82: TranslateHole(record, lines); break;
    case 100: TranslateMultiAxisMove(record, kIncFeedNone, lines); break;
    case 101: TranslateMultiAxisMove(record, kIncFeedRateA, lines); break;
    case 111: TranslateMultiAxisMove(record, kIncFeedRateB, lines); break;
    case 182: TranslateAxisHole(record, lines); break;
    case 201: TranslateToolChange(record, lines); break;
    case 202:
      lines.Add("MULTAX/ ON");
      state.multiAxisWritten = true;
      break;
    case 203:
      lines.Add("MULTAX/ OFF");
      state.multiAxisWritten = false;
      break;
    case 204: TranslateFeedRate(record, kIncFeedRateA, lines); break;
    case 205: TranslateFeedRate(record, kIncFeedRateB, lines); break;
    case 206: TranslateWorldCoordinates(record, lines); break;
    default: break;
  }
}

Vector3 UnitFromCentre(const Vector3& point, const Vector3& centre) {
  Vector3 u = point.Subtract(centre);
  u.Normalize();
  return u;
}

bool IsUnit(const Vector3& v) { return std::fabs(v.Dot(v) - 1.0) < 1.0e-3; }

}  // namespace

int IncTranslateRecord(std::FILE* file, int& type, IncRecordLines& lines) {
  lines.count = 0;
  lines.problem.clear();
  IncRecord record;
  const IncRead read = IncReadRecord(file, record);
  if (read == IncRead::kEnd) return -1;
  type = record.type;
  if (read == IncRead::kCutShort) {
    lines.problem = FormatText("INC record type %d at byte %ld: cut short by the end of the file", record.type,
                               record.offset);
    return kIncRecordRefused;
  }
  TranslateBody(record, lines);
  if (!lines.problem.empty()) return kIncRecordRefused;
  return lines.count > 0 ? 1 : 0;
}

std::string IncWriteFeedrate(float value) {
  const char* unit = state.inchUnits ? (state.feedPerRevolution ? "IPR" : "IPM")
                                     : (state.feedPerRevolution ? "MMPR" : "MMPM");
  return FormatText("FEDRAT / %f, %s", value, unit);
}

void IncWriteCircleMacro(const Vector3& centre, const Vector3& normal, const Vector3& end,
                         int directionFlag, IncRecordLines& lines) {
  const Vector3 start = state.lastPoint;
  state.lastPoint = end;
  Vector3 u = UnitFromCentre(start, centre);
  Vector3 v = UnitFromCentre(end, centre);
  Vector3 axis = normal;
  axis.Normalize();
  if (!IsUnit(u) || !IsUnit(v) || !IsUnit(axis)) return;
  double theta = std::acos(u.Dot(v));
  if (theta == 0.0 || std::isnan(theta)) theta = 2.0 * std::numbers::pi;
  Vector3 middle = start;
  middle.RotateAboutLine(centre, directionFlag == 0 ? normal.Scale(-1.0f) : normal,
                         static_cast<float>(theta / std::numbers::pi * 180.0 * 0.25));
  if (!Usable(middle)) return;
  WriteCircleLines(Vector3(0.0f, 0.0f, 0.0f), start, middle, end, centre, lines);
}

void IncResetState() {
  float rateA = state.feedRateA;
  float rateB = state.feedRateB;
  Vector3 lastPoint = state.lastPoint;
  state = IncTranslatorState{};
  state.feedRateA = rateA;
  state.feedRateB = rateB;
  state.lastPoint = lastPoint;
  IncSetIdentity();
}

void IncSetIdentity() { state.world.SetIdentity(); }
