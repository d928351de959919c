// Test support for picking: a 40 x 30 x 10 box stock seen from the top
// and from the side, with milling tool groups and motions to cut it.
#pragma once

#include <gtest/gtest.h>

#include "engine/mill_tool_solid.h"
#include "engine/profile_segment.h"
#include "engine/toolpath.h"
#include "verify/view/dexel_grid.h"
#include "verify/pick/picking.h"
#include "verify/run/motion_cuts.h"
#include "view_fixture.h"

constexpr float kScale = 4.0f;  // pixels a millimetre

// A 40 x 30 x 10 box stock at 4 pixels a millimetre, seen from the top and
// from the side (the viewer on the +y side), and a flat end mill of
// diameter 8 whose motions are numbered from 1.
class PickingTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    top = AddView(200, 160, kScale, 20, 20);
    side = AddView(200, 100, kScale, 20, 70);
    TurnView(side, 90.0f, 0.0f);  // model +y comes out of the screen
    stock = AddBox(kNcSolidStock, 0, 0, 0, 40, 30, 10);
  }

  void Build() {
    ASSERT_TRUE(BuildDexelGrids());
    for (auto& view : views) SetImageTransform(view.get());
  }

  // A tool group of an APT cutter (D, R) with its solid and profile.
  ClTool* AddMillTool(float diameter, float cornerRadius) {
    ClTool* tool = NcAllocZeroed<ClTool>();
    tool->cutter = NcAllocZeroed<ClCutter>();
    tool->cutter->D = diameter;
    tool->cutter->R = cornerRadius;
    tool->cutter->H = 20;
    tool->profile = NcAllocZeroed<ProfileNode>();
    tool->toolSolid = NcCreateMillToolSolid(tool->cutter, 20, 48, nullptr, &tool->profile->first);
    ClTool** link = &ncEngine.toolpath;
    while (*link != nullptr) link = &(*link)->next;
    *link = tool;
    return tool;
  }

  ClMotion* AddMotion(ClTool* tool, float x, float y, float z, float k = 1.0f) {
    ClMotion* motion = NcNewMotion();
    motion->tip[0] = x, motion->tip[1] = y, motion->tip[2] = z;
    motion->axis[2] = k;
    motion->number = ++motions;
    ClMotion** link = &tool->firstMotion;
    while (*link != nullptr) link = &(*link)->next;
    *link = motion;
    return motion;
  }

  // Cuts the move that starts at `start` as the run does.
  void Cut(ClTool* tool, ClMotion* start) {
    ncEngine.currentMotion = start;
    ncEngine.newMotion = 1;
    CutFixedAxisMotion(tool, start, start->next);
  }

  // Cuts a slot along x from 10 to 30 at (y, z) with an APT cutter (D, R).
  void CutSlot(float diameter, float cornerRadius, float y, float z) {
    ClTool* tool = AddMillTool(diameter, cornerRadius);
    ClMotion* start = AddMotion(tool, 10, y, z);
    AddMotion(tool, 30, y, z);
    Cut(tool, start);
  }

  // The cell of a view that shows model point p.
  static void CellOf(ViewGraphicsContext* view, double x, double y, double z, int* column, int* row) {
    const float* m = view->imageTransform;
    *column = static_cast<int>(x * m[0] + y * m[4] + z * m[8] + m[12] + 0.5);
    *row = static_cast<int>(x * m[1] + y * m[5] + z * m[9] + m[13] + 0.5);
  }

  struct Pick {
    int result;
    double point[3], normal[3];
  };
  static Pick PickAt(ViewGraphicsContext* view, double x, double y, double z) {
    int column, row;
    CellOf(view, x, y, z, &column, &row);
    Pick pick{};
    pick.result = CellToWorldPoint(view, column, row, pick.point, pick.normal);
    return pick;
  }

  static void ExpectVector(const double* v, double x, double y, double z, double tolerance,
                           const char* what) {
    EXPECT_NEAR(v[0], x, tolerance) << what;
    EXPECT_NEAR(v[1], y, tolerance) << what;
    EXPECT_NEAR(v[2], z, tolerance) << what;
  }

  ViewGraphicsContext* top = nullptr;
  ViewGraphicsContext* side = nullptr;
  pslist* stock = nullptr;
  int motions = 0;
};
