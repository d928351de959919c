/*
 * Turns the measuring state shared in ncMeasure into field texts and changes the mouse tool when a
 * page is activated. The text functions only read that state, so they can be called again after
 * each pick. ActivateMeasurePage is the one function here that writes to it.
 */
#include "app/measure_texts.h"

#include "engine/messages.h"
#include "resources/string_table.h"
#include "verify/pick/measure_tools.h"

namespace {

constexpr const char* kNothingMeasured = "0.00";
// The mouse tool of each page; 0 keeps the tool in force.
constexpr int kPageMouseTools[kMeasurePageCount] = {1, kNcMouseToolDistance, 7, 2, 0, 4, 5};

}  // namespace

// The width is a minimum filled with blanks on the left: 12.5 becomes "   12.5000".
std::string MeasureNumber(double value) { return FormatText("%10.4f", value); }

std::string VolumeNumber(double value) { return FormatText("%20.6f", value); }

std::string QualityText(int quality) {
  if (quality == 1) return NcText(IDS_MEASURE_APPROXIMATE);
  if (quality == 2) return NcText(IDS_MEASURE_ACCURATE);
  return NcText(IDS_MEASURE_NOT_POSSIBLE);
}

std::string RadiusStatusText(int status) {
  if (status == kNcRadiusPlane) return NcText(IDS_MEASURE_ON_PLANE);
  if (status == kNcRadiusFound) return NcText(IDS_MEASURE_ACCURATE);
  return NcText(IDS_MEASURE_NOT_POSSIBLE);
}

std::array<std::string, 6> PointTexts() {
  std::array<std::string, 6> texts;
  // Slot i takes the point and slot 3 + i the normal: for i = 1 these are Y and J.
  for (int i = 0; i < 3; ++i) {
    texts[i] = MeasureNumber(ncMeasure.surface.point[i]);
    texts[3 + i] = MeasureNumber(ncMeasure.surface.normal[i]);
  }
  return texts;
}

std::array<std::string, 4> RadiusTexts() {
  const NcMeasureTools& m = ncMeasure;
  return {MeasureNumber(m.centre[0]), MeasureNumber(m.centre[1]), MeasureNumber(m.centre[2]),
          MeasureNumber(m.radius)};
}

std::array<std::string, 10> DistanceTexts() {
  const NcMeasureTools& m = ncMeasure;
  std::array<std::string, 10> texts;
  texts.fill(kNothingMeasured);
  // A range test, so it relies on the order of the state values: a new state placed between these
  // two would show the first point as well.
  const bool first = m.state >= kNcMeasureFirst && m.state <= kNcMeasureDone;
  const bool second = m.state == kNcMeasureSecond || m.state == kNcMeasureDone;
  for (int i = 0; i < 3; ++i) {
    if (first) texts[i] = MeasureNumber(m.first.point[i]);
    if (second) texts[3 + i] = MeasureNumber(m.second.point[i]);
  }
  if (m.state == kNcMeasureDone) {
    texts[6] = MeasureNumber(m.dx);
    texts[7] = MeasureNumber(m.dy);
    texts[8] = MeasureNumber(m.dz);
    texts[9] = MeasureNumber(m.distance);
  }
  return texts;
}

void ActivateMeasurePage(int page) {
  if (page < 0 || page >= kMeasurePageCount) return;
  // Comes before the tool check below, so a measurement under way is reset even when the distance
  // tool is already in force and the function returns there.
  if (page == kMeasureDistance && ncMeasure.state > kNcMeasureNone) ncMeasure.state = -1;
  if (kPageMouseTools[page] == 0 || kPageMouseTools[page] == ncMeasure.mouseTool) return;
  // The other tool's step is over.
  EndMeasureStatus();
  ncMeasure.mouseTool = kPageMouseTools[page];
}
