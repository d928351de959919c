#include "gcode/cl_writer.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "foundation/converter_output.h"
#include "gcode/gcode_job.h"
#include "gcode/gcode_text.h"
#include "gcode/motion_record.h"

namespace {

// How every CL file this converter writes begins.
constexpr std::string_view kHeaderStart = "0 PPRINT Reverse post processing file: ";

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return text;
}

// A tool's setting, with the digits it was read with.
double D(float value) { return FloatDigits(value); }

// The value to the 15 significant digits a double always keeps: the
// last-place remainder of arithmetic (0.1 + 0.2) is no digit of the
// program's.
double Significant(double value) {
  char text[32];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
  double read = value;
  std::from_chars(text, written.ptr, read);
  return read;
}

// The shortest text that reads back as the value: a record's values keep
// every digit they hold, and no digit more. Whole numbers stay whole; only
// a value below 1e-4 takes an exponent, as "%g" gives it.
std::string ClNumber(double value) {
  const double number = Significant(value);
  const std::chars_format form =
      number != 0.0 && std::fabs(number) < 1e-4 ? std::chars_format::scientific : std::chars_format::fixed;
  char text[400];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, number, form);
  return std::string(text, written.ptr);
}

// The values as a CL statement lists them: separated by ", ".
std::string ClNumbers(std::initializer_list<double> values) {
  std::string text;
  for (double value : values) {
    if (!text.empty()) text += ", ";
    text += ClNumber(value);
  }
  return text;
}

// The tool statement of the last job slot holding the record's tool; empty
// when the job knows no milling tool or insert for it.
std::string ClWriteCutter(const MotionRecord& r, const GcodeJob* job) {
  std::string line;
  if (job == nullptr) return line;
  for (int i = 0; i < job->toolCount; ++i) {
    const JobTool& t = job->tools[i];
    if (t.number != r.tool) continue;
    const int n = r.sequence;
    if (t.type == kToolApt7) {
      line = Format("%i CUTTER/ %s\n", n,
                    ClNumbers({D(t.diameter), D(t.cornerRadius), D(t.eLength), D(t.fLength), D(t.bottomAngle),
                               D(t.sideAngle), CutHeight(t)})
                        .c_str());
    } else if (t.type == kToolTurning && t.shape == kShapeDiamond) {
      line = Format("%i PPRINT/ TURN DIAMOND %s\n", n,
                    ClNumbers({D(t.cornerRadius), D(t.inscribedDiameter), D(t.noseAngleOrWidth),
                               D(t.mountingAngleOrLength)})
                        .c_str());
    } else if (t.type == kToolTurning && t.shape == kShapeCircle) {
      line = Format("%i PPRINT/ TURN CIRCLE %s\n", n, ClNumber(D(t.inscribedDiameter)).c_str());
    } else if (t.type == kToolTurning && (t.shape == kShapeSquare || t.shape == kShapeTriangle)) {
      line = Format(t.shape == kShapeSquare ? "%i PPRINT/ TURN SQUARE %s\n" : "%i PPRINT/ TURN TRIANGLE %s\n", n,
                    ClNumbers({D(t.cornerRadius), D(t.inscribedDiameter), D(t.mountingAngleOrLength)}).c_str());
    } else if (t.type == kToolTurning && t.shape == kShapeGroove) {
      line = Format("%i PPRINT/ TURN GROOVE %s\n", n,
                    ClNumbers({D(t.cornerRadius), D(t.noseAngleOrWidth), D(t.mountingAngleOrLength)}).c_str());
    }
  }
  return line;
}

std::string ClWriteFedrat(const MotionRecord& r, const ClWriterState& state) {
  const bool metric = state.units == kUnitsMetric;
  const char* unit = r.feedChange == kFeedPerMinute ? (metric ? "MMPM" : "IPM") : (metric ? "MMPR" : "IPR");
  return Format("%i FEDRAT/ %s, %s\n", r.sequence, ClNumber(r.feed).c_str(), unit);
}

std::string ClWriteSpindl(const MotionRecord& r) {
  if (r.direction == kTurnStopped) return Format("%i SPINDL/ OFF\n", r.sequence);
  const bool ccw = r.direction == kTurnCounterClockwise;
  if (r.spindleChange == kSpeedSurface) {
    return Format(ccw ? "%i SPINDL/ CCW, %s\n" : "%i SPINDL/  CLW, %s\n", r.sequence, ClNumber(r.speed).c_str());
  }
  return Format(ccw ? "%i SPINDL/ RPM, %s, CCW\n" : "%i SPINDL/ RPM, %s, CLW\n", r.sequence,
                ClNumber(r.speed).c_str());
}

std::string ClWriteCoolnt(const MotionRecord& r) {
  const char* mode = r.coolant == kCoolantMist ? "MIST" : r.coolant == kCoolantFlood ? "FLOOD" : "OFF";
  return Format("%i COOLNT/ %s\n", r.sequence, mode);
}

std::string ClWriteGoto(MotionRecord& r, const ClWriterState& state) {
  if (!state.multiAxis) {
    return Format("%i GOTO / %s \n", r.sequence, ClNumbers({r.end[0], r.end[1], r.end[2]}).c_str());
  }
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(r.toolAxis[i]) < 1e-6) r.toolAxis[i] = 0.0;
    if (std::fabs(r.end[i]) < 1e-7) r.end[i] = 0.0;
  }
  return Format("%i GOTO / %s \n", r.sequence,
                ClNumbers({r.end[0], r.end[1], r.end[2], r.toolAxis[0], r.toolAxis[1], r.toolAxis[2]}).c_str());
}

// The radius of the arc in its own plane: the end point's distance from the
// line through the centre along the circle axis, so that a helix keeps the
// radius of its turn however far it climbs.
double ArcRadius(const MotionRecord& r) {
  double offset[3];
  double along = 0.0;
  double axisSquared = 0.0;
  for (int i = 0; i < 3; ++i) {
    offset[i] = r.end[i] - r.centre[i];
    along += offset[i] * r.circleAxis[i];
    axisSquared += r.circleAxis[i] * r.circleAxis[i];
  }
  if (along != 0.0 && axisSquared > 0.0)
    for (int i = 0; i < 3; ++i) offset[i] -= along / axisSquared * r.circleAxis[i];
  return std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
}

std::string ClWriteCircle(const MotionRecord& r) {
  const double radius = ArcRadius(r);
  return Format("%i CIRCLE /  %s \n", r.sequence,
                ClNumbers({r.centre[0], r.centre[1], r.centre[2], r.circleAxis[0], r.circleAxis[1], r.circleAxis[2],
                           radius})
                    .c_str());
}

}  // namespace

std::int16_t MotionRecord::FormatCl(std::vector<std::string>& lines, const GcodeJob* job, ClWriterState& state) {
  lines.clear();
  if (kind == kRecordText) {
    lines.push_back(text);
    return 1;
  }
  if (kind != kRecordMotion && kind != kRecordToolChange && kind != kRecordSettings && kind != kRecordUnits) return 0;
  if (kind == kRecordToolChange) {
    // A tool the job does not describe still loads; only its statement is missing.
    std::string cutter = ClWriteCutter(*this, job);
    if (!cutter.empty()) lines.push_back(cutter);
    lines.push_back(Format("%i LOADTL/ %i \n", sequence, tool));
  }
  if (feedChange != 0) lines.push_back(ClWriteFedrat(*this, state));
  if (spindleChange != 0) lines.push_back(ClWriteSpindl(*this));
  if (coolant != 0) lines.push_back(ClWriteCoolnt(*this));
  if (!state.multiAxis && toolAxis[2] != 1.0) {
    lines.push_back(Format("%i MULTAX / ON \n", sequence));
    state.multiAxis = true;
  }
  // A program that changes its unit gets a UNITS statement at each change.
  if (units != kUnitsNotStated && units != state.units) {
    lines.push_back(Format(units != kUnitsInch ? "%i UNITS /  MM\n" : "%i UNITS /  INCHES\n", sequence));
    state.units = units;
  }
  if (kind == kRecordMotion) {
    if (motionType == kMotionRapid) {
      lines.push_back(Format("%i RAPID \n", sequence));
      lines.push_back(ClWriteGoto(*this, state));
    } else if (motionType == kMotionFeed) {
      lines.push_back(ClWriteGoto(*this, state));
    } else if (motionType == kMotionCircular) {
      lines.push_back(ClWriteCircle(*this));
      lines.push_back(ClWriteGoto(*this, state));
    }
  }
  return static_cast<std::int16_t>(lines.size());
}

int WriteRecordCl(MotionRecord* record, std::FILE* file, const GcodeJob* job, ClWriterState& state) {
  if (record == nullptr || file == nullptr) return 0;
  std::vector<std::string> lines;
  record->FormatCl(lines, job, state);
  for (const std::string& line : lines) std::fputs(line.c_str(), file);
  return static_cast<int>(lines.size());
}

int WriteRecordList(MotionRecordList& list, std::FILE* file, const GcodeJob* job, ClWriterState& state,
                    bool flushHeld) {
  if (file == nullptr || list.head == nullptr) return 0;
  int written = 0;
  while (MotionRecord* record = list.First()) {
    if (!flushHeld && (record->compensation == kCompLeft || record->compensation == kCompRight)) break;
    written += WriteRecordCl(record, file, job, state);
    list.Remove(record);
    delete record;
  }
  return written;
}

std::vector<std::string> ClHeaderLines(const std::string& programName) {
  return {Format("%s%s \n", kHeaderStart.data(), programName.c_str()), "0 PPRINT Pelmora \n", "\n",
          "0 NSIDES/ 16 \n"};
}

void WriteClHeader(std::FILE* file, const std::string& programName) {
  if (file == nullptr) return;
  for (const std::string& line : ClHeaderLines(programName)) std::fputs(line.c_str(), file);
}

void WriteClEnd(std::FILE* file, int sequence) {
  if (file != nullptr) std::fputs(Format("%i FINI \n", sequence).c_str(), file);
}

bool ConversionMayReplace(const std::string& clPath) { return ConverterMayReplace(clPath, kHeaderStart); }
