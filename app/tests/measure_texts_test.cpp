#include "app/measure_texts.h"

#include <gtest/gtest.h>

#include "verify/pick/measure_tools.h"

namespace {

class MeasureTextsTest : public testing::Test {
 protected:
  void SetUp() override { ncMeasure = NcMeasureTools{}; }
  void TearDown() override { ncMeasure = NcMeasureTools{}; }
};

// The distance page shows each point once it is taken and the differences
// once both are; any other stage shows "0.00" in all ten fields.
TEST_F(MeasureTextsTest, DistanceFieldsFollowTheStage) {
  ncMeasure.first.point[0] = 1.5;
  ncMeasure.second.point[2] = -2;
  ncMeasure.dx = 1.5, ncMeasure.dz = 2, ncMeasure.distance = 2.5;
  const std::string zero = "0.00";
  const struct {
    int state;
    const char* p1x;
    const char* p2z;
    const char* total;
  } cases[] = {
      {kNcMeasureNone, "0.00", "0.00", "0.00"},
      {-1, "0.00", "0.00", "0.00"},
      {kNcMeasureFirst, "    1.5000", "0.00", "0.00"},
      {kNcMeasureSecond, "    1.5000", "   -2.0000", "0.00"},
      {kNcMeasureDone, "    1.5000", "   -2.0000", "    2.5000"},
  };
  for (const auto& c : cases) {
    ncMeasure.state = c.state;
    const auto texts = DistanceTexts();
    EXPECT_EQ(texts[0], c.p1x) << c.state;
    EXPECT_EQ(texts[5], c.p2z) << c.state;
    EXPECT_EQ(texts[9], c.total) << c.state;
    if (c.state != kNcMeasureDone) {
      EXPECT_EQ(texts[6], zero) << c.state;
    }
  }
}

TEST_F(MeasureTextsTest, QualityAndRadiusMessages) {
  EXPECT_EQ(QualityText(1), "The measurement is approximate");
  EXPECT_EQ(QualityText(2), "The measurement is accurate");
  EXPECT_EQ(QualityText(0), "No measurement is currently possible");
  EXPECT_EQ(RadiusStatusText(kNcRadiusPlane), "Point lies on a plane. Radius is infinity.");
  EXPECT_EQ(RadiusStatusText(kNcRadiusFound), "The measurement is accurate");
  EXPECT_EQ(RadiusStatusText(7), "No measurement is currently possible");
  EXPECT_EQ(VolumeNumber(12.5), "           12.500000");
}

// Each page sets its mouse tool; the thickness page keeps the one in
// force; the distance page sends a measurement under way back.
TEST_F(MeasureTextsTest, PagesChooseTheMouseTool) {
  const struct {
    int page, tool;
  } cases[] = {{kMeasureDistance, kNcMouseToolDistance}, {kMeasureThickness, kNcMouseToolDistance},
               {kMeasurePoint, 1}, {kMeasureTool, 2}, {kMeasureTime, 4}, {kMeasureVolume, 5}, {kMeasureRadius, 7}};
  for (const auto& c : cases) {
    ActivateMeasurePage(c.page);
    EXPECT_EQ(ncMeasure.mouseTool, c.tool) << c.page;
  }
  ncMeasure.state = kNcMeasureDone;
  ActivateMeasurePage(kMeasureDistance);
  EXPECT_EQ(ncMeasure.state, -1);
}

}  // namespace
