#include "verify/pick/measure_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "resources/string_table.h"
#include "support/picking_fixture.h"
#include "verify/view/rubber_band.h"

namespace {

class MeasureToolsTest : public PickingTest {
 protected:
  void SetUp() override {
    PickingTest::SetUp();
    ncMeasure = NcMeasureTools{};
    CurrentColorMap = ColorMap{};
    BuildColorMaps();
    ncEngine.settings.MarkerRadius = 4;
  }
  void TearDown() override {
    ncMeasure = NcMeasureTools{};
    PickingTest::TearDown();
  }

  // A click of the left button at window pixel (x, y from the top).
  static void Click(ViewGraphicsContext* view, int x, int y) {
    ViewMouseTool(view, x, y, kNcMouseDown);
    ViewMouseTool(view, x, y, kNcMouseUp);
  }
  // The window pixel that shows model point p in an unzoomed view.
  static void PixelOf(ViewGraphicsContext* view, double x, double y, double z, int* px, int* py) {
    int row;
    CellOf(view, x, y, z, px, &row);
    *py = view->gridHeight - 1 - row;
  }
  static std::vector<std::uint8_t> Image(ViewGraphicsContext* view) {
    const std::uint8_t* bits = view->bitmap->Bits();
    return {bits, bits + view->bitmap->ImageSize()};
  }
};

// A zoomed view shows each cell factor pixels wide from the zoom origin: a
// press at column 40 of the 20th row from the bottom picks cell (110, 55)
// and resolves the point on the stock top there.
TEST_F(MeasureToolsTest, PickThroughTheZoom) {
  Build();
  top->viewFlags = kViewZoomed;
  top->zoomFactor = 4;
  top->zoomOrigin[0] = 100, top->zoomOrigin[1] = 50;
  Click(top, 40, top->gridHeight - 1 - 20);
  EXPECT_TRUE(ncMeasure.picked);
  EXPECT_EQ(ncMeasure.pickedView, top);
  EXPECT_EQ(ncMeasure.pickedColumn, 110);
  EXPECT_EQ(ncMeasure.pickedRow, 55);
  EXPECT_EQ(ncMeasure.pointQuality, kNcPickExact);
  EXPECT_NEAR(ncMeasure.pickedPoint[0], (110 - 20) / kScale, 0.5 / kScale);
  EXPECT_NEAR(ncMeasure.pickedPoint[1], (55 - 20) / kScale, 0.5 / kScale);
  EXPECT_FLOAT_EQ(ncMeasure.pickedPoint[2], 10);
  EXPECT_EQ(ncEngine.pickWindow, top);
  // The plate is 10 thick under its top face.
  EXPECT_EQ(ncMeasure.thicknessQuality, kNcPickExact);
  EXPECT_NEAR(ncMeasure.thickness, 10, 1e-6);
}

// Closing a view forgets a pick made in it, and only that.
TEST_F(MeasureToolsTest, ClosingThePickedViewForgetsThePick) {
  Build();
  int x, y;
  PixelOf(top, 20, 15, 10, &x, &y);
  Click(top, x, y);
  ASSERT_EQ(ncMeasure.pickedView, top);
  DestroyWindowContext(side);
  EXPECT_EQ(ncMeasure.pickedView, top);
  DestroyWindowContext(top);
  EXPECT_EQ(ncMeasure.pickedView, nullptr);
}

// Picks at and beyond the grid's last row and column, and on empty pixels,
// take nothing and read nothing past the grid; a turned view refuses.
TEST_F(MeasureToolsTest, PicksThatTakeNothing) {
  Build();
  const int width = top->gridWidth, height = top->gridHeight;
  const int misses[][2] = {{width - 1, 0}, {0, height - 1}, {width, 10}, {10, height}, {-1, -1}, {5, 5}};
  for (const auto& at : misses) {
    Click(top, at[0], at[1]);
    EXPECT_FALSE(ncMeasure.picked) << at[0] << "," << at[1];
  }
  int x, y;
  PixelOf(top, 20, 15, 10, &x, &y);
  top->viewFlags = kViewTiltedX;
  Click(top, x, y);
  EXPECT_FALSE(ncMeasure.picked);
  EXPECT_EQ(host.Texts("status").back(), LookupString(IDS_NO_PICK_IN_ROTATED_WINDOW));
}

// Picking the same cell twice leaves one crosshair; an empty pixel takes
// it away again.
TEST_F(MeasureToolsTest, OneCrosshairAtATime) {
  Build();
  DrawStockImage(top, false, false, true, 0, 0, 0, 0);
  const std::vector<std::uint8_t> plain = Image(top);
  int x, y;
  PixelOf(top, 20, 15, 10, &x, &y);
  Click(top, x, y);
  const std::vector<std::uint8_t> once = Image(top);
  EXPECT_NE(once, plain);
  Click(top, x, y);
  EXPECT_EQ(Image(top), once);
  Click(top, 2, 2);
  EXPECT_EQ(ncMeasure.pickedView, nullptr);
  EXPECT_EQ(Image(top), plain);
}

// Press on one point of the stock top, release on another: the distance
// and its differences; a release off the part ends the measurement.
TEST_F(MeasureToolsTest, DistanceBetweenTwoPoints) {
  Build();
  ncMeasure.mouseTool = kNcMouseToolDistance;
  int x1, y1, x2, y2;
  PixelOf(top, 5, 5, 10, &x1, &y1);
  PixelOf(top, 35, 25, 10, &x2, &y2);
  ViewMouseTool(top, x1, y1, kNcMouseDown);
  EXPECT_EQ(ncMeasure.state, kNcMeasureFirst);
  ViewMouseTool(top, (x1 + x2) / 2, (y1 + y2) / 2, kNcMouseMove);
  ViewMouseTool(top, x2, y2, kNcMouseUp);
  ASSERT_EQ(ncMeasure.state, kNcMeasureDone);
  EXPECT_NEAR(ncMeasure.dx, 30, 1.0 / kScale);
  EXPECT_NEAR(ncMeasure.dy, 20, 1.0 / kScale);
  EXPECT_EQ(ncMeasure.dz, 0);
  EXPECT_NEAR(ncMeasure.distance, std::hypot(ncMeasure.dx, ncMeasure.dy), 1e-12);

  ViewMouseTool(top, x1, y1, kNcMouseDown);
  ViewMouseTool(top, 2, 2, kNcMouseUp);
  EXPECT_EQ(ncMeasure.state, kNcMeasureNone);
  EXPECT_EQ(ncMeasure.distance, 0);
}

TEST_F(MeasureToolsTest, DistanceByTwoClicks) {
  Build();
  ncMeasure.mouseTool = kNcMouseToolDistance;
  int x1, y1, x2, y2;
  PixelOf(top, 5, 5, 10, &x1, &y1);
  PixelOf(top, 35, 25, 10, &x2, &y2);
  Click(top, x1, y1);
  EXPECT_EQ(ncMeasure.state, kNcMeasureFirst);
  EXPECT_EQ(host.Texts("status").back(), LookupString(IDS_MEASURE_SECOND_POINT));
  Click(top, x2, y2);
  ASSERT_EQ(ncMeasure.state, kNcMeasureDone);
  EXPECT_NEAR(ncMeasure.dx, 30, 1.0 / kScale);
  EXPECT_NEAR(ncMeasure.dy, 20, 1.0 / kScale);
  // A third click starts a new measure.
  Click(top, x2, y2);
  EXPECT_EQ(ncMeasure.state, kNcMeasureFirst);
}

// A ball-end slot along x is a cylinder of the ball's radius in the YZ
// plane; its flat floor in XY has parallel normals, so no radius.
TEST_F(MeasureToolsTest, RadiusOnACylinderAndOnAPlane) {
  Build();
  CutSlot(8, 4, 15, 6);
  int column, row;
  const struct {
    const char* name;
    int plane;
    double y, z;
    int status;
    double radius;
  } cases[] = {
      {"ball in YZ", kNcPlaneYZ, 13, 7, kNcRadiusFound, 4},
      {"stock top in XY", kNcPlaneXY, 5, 10, kNcRadiusPlane, 0},
      {"stock top in ZX", kNcPlaneZX, 5, 10, kNcRadiusPlane, 0},
  };
  for (const auto& c : cases) {
    ncMeasure.plane = c.plane;
    ncMeasure.pickedView = top;
    CellOf(top, 20, c.y, c.z, &column, &row);
    RadiusAtCell(column, row);
    EXPECT_EQ(ncMeasure.radiusStatus, c.status) << c.name;
    EXPECT_NEAR(ncMeasure.radius, c.radius, 1e-3) << c.name;
    if (c.status != kNcRadiusFound) continue;
    EXPECT_NEAR(ncMeasure.centre[1], 15, 1e-3) << c.name;  // the ball's centre line
    EXPECT_NEAR(ncMeasure.centre[2], 10, 1e-3) << c.name;
  }
  // The last column of the grid has no right neighbour to ask.
  RadiusAtCell(top->gridWidth - 1, 10);
  EXPECT_EQ(ncMeasure.radiusStatus, kNcRadiusNone);
}

// Two points with normals in a plane: where the normal lines meet; lines
// that are parallel, nearly so, or have no direction in the plane give
// nothing and divide by nothing.
TEST(CircleFromNormals, CentreAndRefusals) {
  const double s = std::sqrt(0.5);
  const struct {
    const char* name;
    double p1[2], n1[2], p2[2], n2[2];
    bool found;
    double centre[2], radius;
  } cases[] = {
      {"quarter circle", {5, 0}, {1, 0}, {0, 5}, {0, 1}, true, {0, 0}, 5},
      {"near points", {3 + 2 * s, 1 + 2 * s}, {s, s}, {3, 3}, {0, 1}, true, {3, 1}, 2},
      {"parallel", {0, 0}, {0, 1}, {1, 0}, {0, 1}, false, {0, 0}, 0},
      {"opposite", {0, 0}, {0, 1}, {1, 0}, {0, -1}, false, {0, 0}, 0},
      {"nearly parallel", {0, 0}, {0, 1}, {1, 0}, {1e-9, 1}, false, {0, 0}, 0},
      {"normal out of plane", {0, 0}, {0, 0}, {1, 0}, {0, 1}, false, {0, 0}, 0},
  };
  for (const auto& c : cases) {
    double centre[2] = {0, 0}, radius = 0;
    EXPECT_EQ(CircleFromNormals(c.p1, c.n1, c.p2, c.n2, centre, &radius), c.found) << c.name;
    if (!c.found) continue;
    EXPECT_NEAR(centre[0], c.centre[0], 1e-9) << c.name;
    EXPECT_NEAR(centre[1], c.centre[1], 1e-9) << c.name;
    EXPECT_NEAR(radius, c.radius, 1e-9) << c.name;
  }
}

}  // namespace
