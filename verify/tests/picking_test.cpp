#include "verify/pick/picking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/mill_tool_solid.h"
#include "engine/profile_segment.h"
#include "engine/profile_sweep.h"
#include "engine/toolpath.h"
#include "support/picking_fixture.h"
#include "verify/cut/fixed_axis_cut.h"
#include "verify/solids/stock_commands.h"
#include "verify/view/dexel_grid.h"
#include "verify/view/section_clip.h"

namespace {

// A slot along the stock's back edge: the floor at z 6 seen from the top
// and the wall at y 24 seen from the side come back exactly, refined
// against the cutter's swept flat bottom and flank.
TEST_F(PickingTest, MilledFloorAndWallAreExact) {
  Build();
  CutSlot(8, 0, 28, 6);

  const struct {
    const char* name;
    ViewGraphicsContext* view;
    double at[3], point[3], normal[3];
    bool pointFixed[3];
  } cases[] = {
      {"floor", top, {20, 27, 6}, {0, 0, 6}, {0, 0, 1}, {false, false, true}},
      {"wall", side, {20, 24, 8}, {0, 24, 0}, {0, 1, 0}, {false, true, false}},
  };
  for (const auto& c : cases) {
    const Pick pick = PickAt(c.view, c.at[0], c.at[1], c.at[2]);
    ASSERT_EQ(pick.result, kNcPickExact) << c.name;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(pick.normal[i], c.normal[i]) << c.name << " normal " << i;
      if (c.pointFixed[i]) EXPECT_NEAR(pick.point[i], c.point[i], 1e-9) << c.name << " point " << i;
      else EXPECT_NEAR(pick.point[i], c.at[i], 0.5 / kScale) << c.name << " point " << i;
    }
  }
}

}  // namespace

namespace {

// Slots along x at y 15 with the tip at z 6, seen from the top at cell
// centres 2 or 3 mm off the slot's middle: flat bottom, ball and corner
// torus swept sideways, and a plunge straight down the tool axis.
TEST_F(PickingTest, CutterShapesGiveTheSweptSurface) {
  const double root3 = std::sqrt(3.0);
  const struct {
    const char* name;
    float diameter, corner;
    bool plunge;
    double y, z, normal[3];
  } cases[] = {
      {"flat", 8, 0, false, 13, 6, {0, 0, 1}},
      {"ball", 8, 4, false, 13, 10 - 2 * root3, {0, 0.5, root3 / 2}},
      {"corner", 8, 2, false, 12, 8 - root3, {0, 0.5, root3 / 2}},
      {"plunge", 8, 0, true, 15, 6, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    FreeToolpath();
    FreeDexelGridCells(top);
    Build();
    ClTool* tool = AddMillTool(c.diameter, c.corner);
    ClMotion* start = c.plunge ? AddMotion(tool, 20, 15, 20) : AddMotion(tool, 10, 15, 6);
    AddMotion(tool, c.plunge ? 20 : 30, 15, 6);
    Cut(tool, start);
    const Pick pick = PickAt(top, 20, c.y, 8);
    ASSERT_EQ(pick.result, kNcPickExact) << c.name;
    ExpectVector(pick.point, 20, c.y, c.z, 1e-9, c.name);
    ExpectVector(pick.normal, c.normal[0], c.normal[1], c.normal[2], 1e-9, c.name);
  }
}

}  // namespace

namespace {

// Surfaces no motion cut are refined against the stock and the fixtures
// only: a design part nearer the viewer is not met. A pixel over the
// section face gives the section plane's own normal.
TEST_F(PickingTest, UncutSurfacesAndTheSectionFace) {
  AddBox(kNcSolidFixture, -10, -10, -5, 50, 40, 0);
  AddBox(kNcSolidDesign, 0, 0, 10.5f, 40, 30, 12);
  Build();
  const struct {
    const char* name;
    ViewGraphicsContext* view;
    double at[3], point[3], normal[3];
    double tolerance;  // the side view's quarter turn is not exact in floats
  } cases[] = {
      {"stock top", top, {20, 15, 10}, {20, 15, 10}, {0, 0, 1}, 1e-9},
      {"fixture top", top, {43, 33, 0}, {43, 33, 0}, {0, 0, 1}, 1e-9},
      {"stock front", side, {20, 30, 5}, {20, 30, 5}, {0, 1, 0}, 1e-5},
  };
  for (const auto& c : cases) {
    const Pick pick = PickAt(c.view, c.at[0], c.at[1], c.at[2]);
    ASSERT_EQ(pick.result, kNcPickExact) << c.name;
    ExpectVector(pick.point, c.point[0], c.point[1], c.point[2], c.tolerance, c.name);
    ExpectVector(pick.normal, c.normal[0], c.normal[1], c.normal[2], 0, c.name);
  }

  // A horizontal section at z 4 in the top view (image depth 16) keeps
  // what lies below it.
  top->viewFlags |= kViewSection;
  const float imageNormal[3] = {0, 0, 1}, imagePoint[3] = {0, 0, 16};
  NcSetImageSection(imageNormal, imagePoint);
  ncSectionPlane = {{0, 0, 4}, {0, 0.6f, 0.8f}};
  const Pick pick = PickAt(top, 20, 15, 0);
  ASSERT_EQ(pick.result, kNcPickExact);
  ExpectVector(pick.point, 20, 15, 4, 1e-6, "section point");
  ExpectVector(pick.normal, 0, 0.6f, 0.8f, 0, "section normal");
  EXPECT_EQ(PickAt(top, 43, 33, 0).result, kNcPickExact);
}

// The wall thickness of a 10 mm plate from its top, straight down the view
// and slanting across a turned view, ends exactly on the bottom face.
TEST_F(PickingTest, ThicknessOfAPlate) {
  ViewGraphicsContext* iso = AddView(320, 320, kScale, 160, 160);
  TurnView(iso, 35.264f, 45.0f);
  Build();
  const double down[3] = {0, 0, -1}, slant[3] = {0.6, 0, -0.8};
  const struct {
    const char* name;
    ViewGraphicsContext* view;
    const double* direction;
    double thickness;
  } cases[] = {
      {"top view", top, down, 10},
      {"turned view", iso, down, 10},
      {"slanting", iso, slant, 12.5},
  };
  for (const auto& c : cases) {
    const Pick pick = PickAt(c.view, 15, 15, 10);
    ASSERT_EQ(pick.result, kNcPickExact) << c.name;
    int result = -1;
    const double thickness = MarchWallThickness(pick.point, c.direction, c.view, &result);
    EXPECT_EQ(result, kNcPickExact) << c.name;
    EXPECT_NEAR(thickness, c.thickness, 1e-6) << c.name;
  }
  // Marching out of the grid's interior finds no wall.
  ViewGraphicsContext* inside = AddView(20, 20, kScale, -70, -50);
  Build();
  const double origin[3] = {20, 15, 10}, out[3] = {1, 0, 0};
  int result = -1;
  MarchWallThickness(origin, out, inside, &result);
  EXPECT_EQ(result, kNcPickNothing);
}

}  // namespace

namespace {

// The grid's volume against the box's analytic volume, before and after a
// slot is cut, within one layer of cells around the outline; fixtures
// count for nothing.
TEST_F(PickingTest, GridVolumeMatchesTheAnalyticVolume) {
  AddBox(kNcSolidFixture, -10, -10, -5, 50, 40, 0);
  Build();
  const double box = 40 * 30 * 10, slot = 4 * (20 * 8 + std::numbers::pi * 16);
  const double boxLayer = 2 * (40 + 30) * 10 / kScale + 2 * 40 * 30 / kScale;
  const double slotLayer = (2 * 20 + std::numbers::pi * 8) * 4 / kScale + 8 * 20 / kScale;
  for (ViewGraphicsContext* view : {top, side}) EXPECT_NEAR(StockVolume(view), box, boxLayer);
  ClTool* tool = AddMillTool(8, 0);
  ClMotion* start = AddMotion(tool, 10, 15, 6);
  AddMotion(tool, 30, 15, 6);
  const double before[2] = {StockVolume(top), StockVolume(side)};
  Cut(tool, start);
  EXPECT_NEAR(before[0] - StockVolume(top), slot, slotLayer);
  EXPECT_NEAR(before[1] - StockVolume(side), slot, slotLayer);
}

// The stock primitive's exact volume: one box, cylinder or swept profile;
// none gives 0; two stocks leave the volume to the grid.
TEST_F(PickingTest, StockPrimitiveVolumes) {
  auto cylinder = [] {
    const float values[7] = {0, 0, 0, 0, 0, 5, 4};  // axis end points, diameter
    std::copy(values, values + 7, ncEngine.cylinderValues);
    NcCreateCylinder();
  };
  auto profile = [] {
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 3.0f}}) NcAppendProfilePoint(x, y);
    NcCreateProfileSweep(0, 0, 0, 0, 0, 2, kNcSolidStock);
  };
  auto box = [] { ::AddBox(0, 0, 0, 2, 3, 4); };
  const struct {
    const char* name;
    std::vector<std::function<void()>> stocks;
    bool done;
    double volume;
  } cases[] = {
      {"none", {}, true, 0},
      {"box", {box}, true, 24},
      {"cylinder", {cylinder}, true, 5 * 4 * std::numbers::pi},
      {"profile", {profile}, true, 12},
      {"two", {box, cylinder}, false, -1},
  };
  for (const auto& c : cases) {
    FreeSolidsList();
    ncEngine.currentSolidType = kNcSolidStock;
    for (const auto& make : c.stocks) make();
    top->initialStockVolume = -1;
    EXPECT_EQ(StockPrimitiveVolume(top), c.done) << c.name;
    EXPECT_NEAR(top->initialStockVolume, c.volume, 1e-5) << c.name;
  }
}

}  // namespace

namespace {

// Picking checks the cell against the grid before it reads it; the cursor's
// row counts from the top of the view.
TEST_F(PickingTest, PicksOutsideTheGridFindNothing) {
  Build();
  const int width = top->gridWidth, height = top->gridHeight;
  const int outside[][2] = {{-1, 80}, {width, 80}, {100, -1}, {100, height}, {5, 5}};
  for (const auto& cell : outside) {
    double point[3] = {7, 7, 7}, normal[3] = {7, 7, 7};
    EXPECT_EQ(CellToWorldPoint(top, cell[0], cell[1], point, normal), kNcPickNothing) << cell[0] << "," << cell[1];
    ExpectVector(point, 0, 0, 0, 0, "point");
    ExpectVector(normal, 0, 0, 0, 0, "normal");
  }
  double point[3], normal[3];
  EXPECT_EQ(PickWindowPoint(top, 100, height - 1 - 80, point, normal), kNcPickExact);
  ExpectVector(point, 20, 15, 10, 1e-9, "cursor");
  EXPECT_EQ(PickWindowPoint(top, 100, height, point, normal), kNcPickNothing);
  EXPECT_EQ(PickWindowPoint(top, 100, -1, point, normal), kNcPickNothing);
}

// Degenerate rays and moves give no hit or the tool at its start, never a
// division by zero.
TEST_F(PickingTest, DegenerateRaysAndMoves) {
  ClTool* tool = AddMillTool(8, 0);
  ClMotion* still = AddMotion(tool, 20, 15, 6);
  AddMotion(tool, 20, 15, 6);
  ClMotion* tilted = AddMotion(tool, 30, 15, 6);
  AddMotion(tool, 30, 15, 6, -1.0f);  // the axis turns over during the move
  const double origin[3] = {20, 15, 6.5};
  double down[3] = {0, 0, -2}, none[3] = {0, 0, 0}, point[3], normal[3];
  int result = -1;
  IntersectRay(origin, down, tool, still, point, normal, &result);
  EXPECT_EQ(result, kNcRaySurface);
  ExpectVector(down, 0, 0, -1, 0, "normalised direction");
  ExpectVector(point, 20, 15, 6, 1e-12, "still tool");
  IntersectRay(origin, none, tool, still, point, normal, &result);
  EXPECT_EQ(result, kNcRayMissed);
  IntersectRayMillTool(origin, down, tool, tilted, point, normal, &result);
  EXPECT_EQ(result, kNcRayMissed);

  Build();
  top->viewScale = 0;
  EXPECT_EQ(CellToWorldPoint(top, 100, 80, point, normal), kNcPickNothing);
  EXPECT_EQ(StockVolume(top), 0.0);
}

// A turning tool's hit counts only within 0.2 of the grid's point.
TEST_F(PickingTest, TurningHitsNearTheGridPoint) {
  ClTool* lathe = NcAllocZeroed<ClTool>();
  lathe->turningInsert = 1;
  lathe->profile = NcAllocZeroed<ProfileNode>();
  ProfileSegment* face = lathe->profile->first = NcAllocZeroed<ProfileSegment>();
  face->type = kProfileFlatLine;
  face->end[1] = 2;  // a flat ring from radius x to x + 2 at height z
  ncEngine.toolpath = lathe;
  ClMotion* motion = AddMotion(lathe, 10, 0, 5);
  const struct {
    double z;
    int result;
  } cases[] = {{5.1, kNcRayTurnTool}, {4.85, kNcRayTurnTool}, {5.3, kNcRayMissed}};
  for (const auto& c : cases) {
    const double origin[3] = {11, 0, c.z};
    double down[3] = {0, 0, -1}, point[3], normal[3];
    int result = -1;
    IntersectRay(origin, down, lathe, motion, point, normal, &result);
    EXPECT_EQ(result, c.result) << c.z;
    if (result != kNcRayMissed) {
      ExpectVector(point, 11, 0, 5, 1e-12, "turned face");
      ExpectVector(normal, 0, 0, -1, 0, "turned face normal");
    }
  }
}

// A turning move is met on the outline its insert sweeps: a square insert
// fed 5 mm along the spindle axis turns the bar to radius 10 where the
// insert at its start does not reach; the normal points out of the bar.
TEST_F(PickingTest, TurningMovesAreMetOnTheSweptOutline) {
  ClTool* lathe = NcAllocZeroed<ClTool>();
  lathe->turningInsert = 1;
  lathe->profile = NcAllocZeroed<ProfileNode>();
  const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};  // (axial, radial), counter-clockwise
  ProfileSegment** link = &lathe->profile->first;
  for (int k = 0; k < 4; ++k) {
    ProfileSegment* s = *link = NcAllocZeroed<ProfileSegment>();
    std::copy(corners[k], corners[k] + 2, s->start);
    std::copy(corners[k + 1], corners[k + 1] + 2, s->end);
    s->type = corners[k][1] == corners[k + 1][1] ? kProfileCylinderLine : kProfileFlatLine;
    link = &s->next;
  }
  ncEngine.toolpath = lathe;
  ClMotion* start = AddMotion(lathe, 10, 0, 0);
  const double origin[3] = {10.1, 0, -2};
  double inward[3] = {-1, 0, 0}, point[3], normal[3];
  int result = -1;
  IntersectRay(origin, inward, lathe, start, point, normal, &result);
  EXPECT_EQ(result, kNcRayMissed);
  AddMotion(lathe, 10, 0, -5);
  IntersectRay(origin, inward, lathe, start, point, normal, &result);
  ASSERT_EQ(result, kNcRayTurnTool);
  ExpectVector(point, 10, 0, -2, 1e-12, "bore");
  EXPECT_EQ(normal[0], 1.0);
  EXPECT_EQ(normal[1], 0.0);
  EXPECT_EQ(normal[2], 0.0);
}

}  // namespace
