/*
 * Builds profile chains, either from the records of a text file or from a list of points. The file
 * is taken line by line: the keyword decides whether a line is a record, its numbers are scaled to
 * the length unit, and the new curve is appended in file order. Both ways allocate curves that the
 * list does not own, so they live until DeleteAll.
 */
#include "modeller/curve_list.h"

#include <algorithm>

#include "foundation/decimal_number.h"
#include "foundation/text_file.h"
#include "modeller/arc.h"
#include "modeller/length_units.h"
#include "modeller/line.h"
#include "modeller/point_tolerance.h"

namespace {

constexpr int kProfileLineSize = 250;

// The next count tokens as numbers times factor; false when one is missing
// or is no number.
bool ReadPoints(TextFile& file, double factor, Vector3* points, int count) {
  // A point takes three tokens, so a Line needs six numbers and an Arc nine.
  for (int i = 0; i < count; ++i) {
    float coordinates[3];
    for (float& coordinate : coordinates) {
      const String token = file.NextToken();
      double value;
      // The scaled value is tested as a double, before narrowing to float could overflow.
      if (token.Length() == 0 || !ReadLeadingDecimal(token.CharAt(0), value) || !FitsFloat(value * factor))
        return false;
      coordinate = static_cast<float>(value * factor);
    }
    points[i] = Vector3(coordinates[0], coordinates[1], coordinates[2]);
  }
  return true;
}

// The record of the current line: a new curve, or null with ok false for a
// bad record and ok true for a line that is no record.
Curve* ReadRecord(TextFile& file, double factor, bool& ok) {
  ok = true;
  const String keyword = file.FirstToken();
  const bool isLine = keyword == "Line";
  const bool isArc = keyword == "Arc";
  if (!isLine && !isArc) return nullptr;
  Vector3 points[3];
  // The whole-line test comes after the keyword test, so a long line that is no record is skipped
  // rather than refused.
  ok = file.LineIsWhole() && ReadPoints(file, factor, points, isLine ? 2 : 3);
  if (!ok) return nullptr;
  if (isLine) return new Line(Line::FromPoints(points[0], points[1]));
  // Read after the nine numbers, as tokens come in order. A missing or different word means the +Z
  // direction.
  const String direction = file.NextToken();
  const bool clockwise = direction == "Clw" || direction == "clw";
  return new Arc(points[0], points[1], points[2], Vector3(0, 0, clockwise ? -1.0f : 1.0f));
}

}  // namespace

std::int16_t CurveList::ProfileReader(const String& fileName, int unit) {
  // This comes before the file is opened, so the list is empty even when -1 is returned.
  RemoveAll();
  lineNumber = 0;
  TextFile file(fileName.CharAt(0));
  if (!file.Open("r")) return -1;
  const double factor = LengthUnitFactor(unit);
  while (file.ReadLine(kProfileLineSize, true)) {
    // Stored before the record is parsed, so that after -2 it tells which line was bad.
    lineNumber = file.GetLineCount();
    bool ok;
    Curve* curve = ReadRecord(file, factor, ok);
    if (!ok) {
      DeleteAll();
      return -2;
    }
    if (curve) Add(curve);
  }
  return 1;
}

void CurveList::AddPolyline(const PointList& points) {
  RemoveAll();
  // Fewer than two points give no lines. Where a pair is too close, the next line still starts at
  // its own first point, not at the end of the last line made.
  for (int i = 0; i + 1 < points.GetCount(); ++i) {
    const Vector3& a = *points.GetAt(i);
    const Vector3& b = *points.GetAt(i + 1);
    if (IsApart(a, b)) Add(new Line(Line::FromPoints(a, b)));
  }
}

float CurveList::MaxExtent(int axis) const {
  // Starting at 0 gives 0 for an empty list and for curves lying wholly on the negative side.
  float extent = 0.0f;
  for (const Curve* curve : *this) extent = std::max(extent, curve->GetMaxExtent(axis));
  return extent;
}
