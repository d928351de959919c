// What the pages of the Measure window show of the picking tools' and the
// engine's results, as the texts of their fields.
#pragma once

#include <array>
#include <string>

// The pages in tab order.
enum MeasurePageIndex : int {
  kMeasurePoint = 0,
  kMeasureDistance,
  kMeasureRadius,
  kMeasureTool,
  kMeasureThickness,
  kMeasureTime,
  kMeasureVolume,
  kMeasurePageCount
};

// A length or coordinate as its field shows it ("%10.4f").
std::string MeasureNumber(double value);
// A volume ("%20.6f").
std::string VolumeNumber(double value);
// The message of a point's or thickness's quality: 1 approximate, 2
// accurate, anything else none.
std::string QualityText(int quality);
// The message of the radius status.
std::string RadiusStatusText(int status);

// The picked point then its normal: X, Y, Z, I, J, K.
std::array<std::string, 6> PointTexts();
// The radius page's centre X, Y, Z and radius.
std::array<std::string, 4> RadiusTexts();
// The distance page's ten fields: point 1 X, Y, Z, point 2 X, Y, Z, the
// differences X, Y, Z and the total, by the stage of the measurement;
// "0.00" where nothing is measured yet.
std::array<std::string, 10> DistanceTexts();

// Activating a page: sets the mouse tool it asks for (the thickness page
// keeps the one in force), and for the distance page sends a measurement
// under way back to the start.
void ActivateMeasurePage(int page);
