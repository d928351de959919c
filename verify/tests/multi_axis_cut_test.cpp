#include "verify/cut/multi_axis_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/mill_tool_solid.h"
#include "engine/node_pools.h"
#include "engine/toolpath.h"
#include "support/tool_parts.h"
#include "support/view_fixture.h"
#include "verify/grid/image_transform.h"
#include "verify/run/motion_cuts.h"
#include "verify/view/dexel_grid.h"
#include "verify/view/view_images.h"

namespace {

constexpr float kScale = 6.0f;  // pixels a millimetre
constexpr double kCubicPixels = double(kScale) * kScale * kScale;

// A 30 x 20 x 10 box stock seen from the top at 6 pixels a millimetre; the
// tool is a flat cutter of radius 4 and height 20 unless a test makes it a
// ball-end cutter.
class MultiAxisCut : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    top = AddView(220, 160, kScale, 20, 20);
    AddBox(kNcSolidStock, 0, 0, 0, 30, 20, 10);
    cutter.D = cutter.D2 = 8;
    cutter.H = cutter.H2 = 20;
    tool.cutter = &cutter;
    tool.radius = 4;
    tool.height = 20;
    tool.sides = 24;
    tool.toolSolid = MakeToolPart(kNcSolidCutting, 4.0f, 0.0f, 20.0f);
    ncEngine.currentTool = &tool;
    ncEngine.newMotion = 1;
    ncEngine.multiAxis = 1;
    ncEngine.subSteps = -1;
  }

  void TearDown() override {
    FreeSolidChain(tool.toolSolid);
    FreeSolidChain(tool.holderSolids);
    ViewTest::TearDown();
  }

  void MakeBallEnd() {
    FreeSolidChain(tool.toolSolid);
    cutter.R = 4;
    tool.toolSolid = NcCreateMillToolSolid(&cutter, 30.0, tool.sides, nullptr, nullptr);
    ASSERT_NE(tool.toolSolid, nullptr);
  }

  void Build() {
    for (auto& view : views) FreeDexelGridCells(view.get());
    ASSERT_TRUE(BuildDexelGrids());
    for (auto& view : views) SetImageTransform(view.get());
  }

  static ClMotion Pose(float x, float y, float z, float i = 0, float j = 0, float k = 1) {
    ClMotion motion{};
    const float tip[3] = {x, y, z}, axis[3] = {i, j, k};
    const float length = std::sqrt(i * i + j * j + k * k);
    for (int n = 0; n < 3; ++n) {
      motion.tip[n] = tip[n];
      motion.axis[n] = axis[n] / length;
    }
    motion.active = 1;
    return motion;
  }

  // Cuts start -> end as run control does: the motion, then its sub-steps.
  void CutMotion(ClMotion& start, ClMotion& end) {
    start.next = &end;
    ncEngine.currentMotion = &start;
    CutMultiAxisMotion(&tool, &start, &end);
    while (ncEngine.subSteps > 0) SweepMotionAllWindows();
    ncEngine.subSteps = -1;
  }

  // The image of the tip a fraction t of the way from start to end.
  static void ImageTipAt(const ViewGraphicsContext* view, const ClMotion& start, const ClMotion& end, double t,
                         double out[3]) {
    float tip[3];
    for (int i = 0; i < 3; ++i) tip[i] = static_cast<float>(start.tip[i] + t * (end.tip[i] - start.tip[i]));
    NcImagePoint(view, tip, true, out);
  }

  double Volume(ViewGraphicsContext* view) { return Measure(view).volume / kCubicPixels; }

  ViewGraphicsContext* top = nullptr;
  ClCutter cutter{};
  ClTool tool{};
};

// The tool is stamped once per sub-step: one more than the largest
// movement in pixels of its tip or top in any view, at the start pose plus
// 0/N, 1/N, ... of the motion in every view.
TEST_F(MultiAxisCut, SubStepsFollowTheLargestMovementInPixels) {
  struct Case {
    const char* name;
    float endX, tilt;  // the end tip's x, the end axis's x (from (0, 0, 1))
    bool secondView;
    int steps;
  };
  // 2.25 mm at 6 pixels is 13.5 pixels (14 steps), at 1.5 pixels 3.375 (4
  // steps). A tilt of 0.03 about the tip moves the top 20 x 6 x 0.03 = 3.6
  // pixels: the height counts in pixels, not in millimetres.
  const Case cases[] = {{"under a pixel", 10.1f, 0, false, 1},
                        {"one view", 12.25f, 0, false, 14},
                        {"two views take the larger", 12.25f, 0, true, 14},
                        {"tilt about the tip", 10, 0.03f, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.secondView && views.size() == 1) AddView(120, 100, 1.5f, 20, 20);
    Build();
    ClMotion start = Pose(10, 10, 8), end = Pose(c.endX, 10, 8, c.tilt, 0, 1);
    start.next = &end;
    ncEngine.currentMotion = &start;
    ncEngine.lastCutKind = kNcCutNone;
    CutMultiAxisMotion(&tool, &start, &end);
    ASSERT_EQ(ncEngine.subSteps, c.steps);
    EXPECT_EQ(ncEngine.lastCutKind, kNcCutMultiAxis);
    for (int k = 0; k < c.steps; ++k) {
      for (auto& view : views) {
        double expected[3];
        ImageTipAt(view.get(), start, end, double(k) / c.steps, expected);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(view->stepPosition[i], expected[i], 1e-3) << "sub-step " << k;
      }
      SweepMotionAllWindows();
    }
    EXPECT_EQ(ncEngine.subSteps, 0);
    ncEngine.subSteps = -1;
  }
}

// The removed depth under (x, y) of a box stock whose top lies at z = top
// when a ball of the radius follows the tool's poses from start to end
// (tip moved along a line, axis turned by interpolation), sampled finely.
double SampledBallDepth(double x, double y, double top, const ClMotion& start, const ClMotion& end, double radius) {
  constexpr int kPoses = 400;
  double lowest = top;
  for (int k = 0; k <= kPoses; ++k) {
    const double t = double(k) / kPoses;
    double axis[3], centre[3];
    for (int i = 0; i < 3; ++i) axis[i] = start.axis[i] + t * (end.axis[i] - start.axis[i]);
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    for (int i = 0; i < 3; ++i) centre[i] = start.tip[i] + t * (end.tip[i] - start.tip[i]) + radius * axis[i] / length;
    const double across = (x - centre[0]) * (x - centre[0]) + (y - centre[1]) * (y - centre[1]);
    if (across < radius * radius) lowest = std::min(lowest, centre[2] - std::sqrt(radius * radius - across));
  }
  return top - lowest;
}

// A ball-end cutter tilting by 20 degrees along a groove 2 deep is cut at
// once through its envelope, stamped at both ends: the grid loses, in the
// top and in a turned view, the volume that a point sampling of the
// swept balls gives, within one layer of cells around the groove.
TEST_F(MultiAxisCut, BallEndTiltingAlongAPathRemovesTheSweptVolume) {
  MakeBallEnd();
  ViewGraphicsContext* iso = AddView(400, 400, kScale, 200, 200);
  TurnView(iso, 35.264f, 45.0f);
  ViewGraphicsContext* flipped = AddView(400, 400, kScale, 200, 200);
  TurnView(flipped, -30.0f, 60.0f);
  flipped->flippedView = 1;  // turned half round about the image's y axis
  Build();
  const double before[3] = {Volume(top), Volume(iso), Volume(flipped)};
  const double tilt = 20.0 * M_PI / 180.0;
  ClMotion start = Pose(5, 10, 8), end = Pose(25, 10, 8, std::sin(tilt), 0, std::cos(tilt));
  CutMotion(start, end);
  EXPECT_EQ(ncEngine.subSteps, -1);  // no sub-steps: the envelope did it all

  constexpr double kStep = 0.05;
  double expected = 0;
  for (double x = kStep / 2; x < 30; x += kStep)
    for (double y = kStep / 2; y < 20; y += kStep) expected += SampledBallDepth(x, y, 10, start, end, 4) * kStep * kStep;
  const double depth = 2.0, width = 2 * std::sqrt(16.0 - 4.0), length = 20.0 + 4 * std::sin(tilt);
  const double oneLayer = (2 * length + M_PI * width) / kScale * depth;
  EXPECT_NEAR(before[0] - Volume(top), expected, oneLayer);
  EXPECT_NEAR(before[1] - Volume(iso), expected, oneLayer);
  EXPECT_NEAR(before[2] - Volume(flipped), expected, oneLayer);
  EXPECT_EQ(ncEngine.errRapidCut + ncEngine.errFixtureCut + ncEngine.errHolderHit + ncEngine.errAboveFlute, 0);

  // The groove's floor under the start tip lies at the tip, and its end
  // round like the ball: 3.5 past the end centre the floor is sqrt(16 -
  // 12.25) below the centre.
  const Dexblock* floor = Cell(top, 20 + 30, 20 + 60);
  ASSERT_NE(floor, nullptr);
  EXPECT_NEAR(floor->nearDepth / kScale, 8.0, 0.1);
  const double endCentreX = 25 + 4 * std::sin(tilt), endCentreZ = 8 + 4 * std::cos(tilt);
  const Dexblock* rim = Cell(top, 20 + static_cast<int>((endCentreX + 3.5) * kScale), 20 + 60);
  ASSERT_NE(rim, nullptr);
  EXPECT_NEAR(rim->nearDepth / kScale, endCentreZ - std::sqrt(16 - 12.25), 0.15);
}

// The envelope is given up, and the motion cut by sub-steps, for a tool
// that is not a plain ball end, for an axis along the motion at either end
// and when memory runs out.
TEST_F(MultiAxisCut, OtherToolsAndPosesFallBackToSubSteps) {
  struct Case {
    const char* name;
    float B;
    bool holder;
    float startAxisX, endAxisX;  // x of the axis, whose z is 1
    long budget;                 // allocations allowed, -1 unlimited
    bool envelope;
  };
  const Case cases[] = {{"plain ball end", 0, false, 0, 0.3f, -1, true},
                        {"taper angle", 5, false, 0, 0.3f, -1, false},
                        {"holder", 0, true, 0, 0.3f, -1, false},
                        {"axis along the motion at the start", 0, false, 1e6f, 0.3f, -1, false},
                        {"axis along the motion at the end", 0, false, 0, 1e6f, -1, false},
                        {"out of memory", 0, false, 0, 0.3f, 30, false}};
  MakeBallEnd();
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cutter.B = c.B;
    if (c.holder) tool.holderSolids = MakeToolPart(kNcSolidHolder, 10.0f, 20.0f, 30.0f);
    ClMotion start = Pose(10, 10, 12, c.startAxisX, 0, 1), end = Pose(14, 10, 12, c.endAxisX, 0, 1);
    start.next = &end;
    ncEngine.currentMotion = &start;
    NcSetAllocationBudget(c.budget);
    CutMultiAxisMotion(&tool, &start, &end);
    NcSetAllocationBudget(-1);
    EXPECT_EQ(ncEngine.subSteps < 0, c.envelope);
    ncEngine.subSteps = -1;
    FreeSolidChain(tool.holderSolids);
    tool.holderSolids = nullptr;
  }
}

// The last sub-step stamps the end pose unless the next record goes on
// with a turning axis, whose first sub-step stamps it.
TEST_F(MultiAxisCut, TheEndPoseIsCutWhenNoMultiAxisMotionFollows) {
  Build();
  for (const bool followed : {false, true}) {
    SCOPED_TRACE(followed ? "followed" : "last of its tool");
    FreeDexelGridCells(top);
    ASSERT_TRUE(BuildDexelGrids());
    ClMotion start = Pose(10, 10, 6), end = Pose(10.25f, 10, 6), next = Pose(10.25f, 10, 6, 0.3f, 0, 1);
    if (followed) end.next = &next;
    CutMotion(start, end);
    // 1.5 pixels: two sub-steps, at 0 and 0.75 pixel. The tool's rim in
    // the row through its centre reaches column 104 from the start pose
    // and 104.75 from the last sub-step; only the end pose cuts column 105.
    const Dexblock* cell = Cell(top, 105, 80);
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(cell->nearDepth / kScale, followed ? 10 : 6, 1e-3);
  }
}

// With no view the motion is finished at once: nothing is left to sweep.
TEST_F(MultiAxisCut, WithoutViewsTheMotionFinishesAtOnce) {
  ncEngine.viewList = nullptr;
  ClMotion start = Pose(5, 10, 8), end = Pose(25, 10, 8, 0.3f, 0, 1);
  start.next = &end;
  ncEngine.currentMotion = &start;
  CutMultiAxisMotion(&tool, &start, &end);
  EXPECT_EQ(ncEngine.subSteps, -1);
}

}  // namespace
