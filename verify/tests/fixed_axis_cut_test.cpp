#include "verify/cut/fixed_axis_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/mill_tool_solid.h"
#include "engine/solid_builder.h"
#include "engine/toolpath.h"
#include "support/tool_parts.h"
#include "support/view_fixture.h"
#include "verify/view/dexel_grid.h"
#include "verify/run/motion_cuts.h"

namespace {

constexpr float kScale = 4.0f;  // pixels a millimetre
constexpr double kCubicPixels = kScale * kScale * kScale;

// A 40 x 30 x 10 box stock seen from the top at 4 pixels a millimetre,
// cut by a flat tool of radius 4 and height 20 whose axis points up.
class FixedAxisCut : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    top = AddView(200, 160, kScale, 20, 20);
    SetImageTransform(top);
    AddBox(kNcSolidStock, 0, 0, 0, 40, 30, 10);
    cutter.D = 8;
    cutter.H = 20;
    tool.cutter = &cutter;
    tool.toolSolid = ToolPart(kNcSolidCutting, 4.0f, 0.0f, 20.0f);
    ncEngine.newMotion = 1;
    ncEngine.displayUpdates = 1;
  }
  void TearDown() override {
    for (pslist* node = tool.toolSolid; node != nullptr;) {
      pslist* next = node->next;
      FreeSolid(node);
      node = next;
    }
    for (pslist* node = tool.holderSolids; node != nullptr;) {
      pslist* next = node->next;
      FreeSolid(node);
      node = next;
    }
    ViewTest::TearDown();
  }

  static pslist* ToolPart(std::uint16_t kind, float radius, float y0, float y1) {
    return MakeToolPart(kind, radius, y0, y1);
  }

  void Build() {
    ASSERT_TRUE(BuildDexelGrids());
    for (auto& view : views) SetImageTransform(view.get());
  }

  static ClMotion At(float x, float y, float z, ClMotionAttr* attr = nullptr) {
    ClMotion motion{};
    motion.tip[0] = x, motion.tip[1] = y, motion.tip[2] = z;
    motion.axis[2] = 1.0f;
    motion.attr = attr;
    return motion;
  }

  double Volume(ViewGraphicsContext* view) { return Measure(view).volume / kCubicPixels; }

  ViewGraphicsContext* top = nullptr;
  ClCutter cutter{};
  ClTool tool{};
};

// The area of the tool's cross-section and its width across world y.
struct Section {
  double area, width;
};

Section ToolSection(SolidFace* solid) {
  double minX = 1e9, maxX = -1e9, area = 0;
  for (SolidFace* face = solid; face != nullptr; face = face->next) {
    if (face->normal[1] < 0.5f) continue;  // the top cap
    ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
      const float* p = use->vertex->point;
      const float* q = use->next->vertex->point;
      area += 0.5 * (double(p[2]) * q[0] - double(q[2]) * p[0]);
      minX = std::min<double>(minX, p[0]);
      maxX = std::max<double>(maxX, p[0]);
    });
  }
  return {std::fabs(area), maxX - minX};
}

// A slot 20 long and 4 deep: in the top and in a turned view the grid
// loses the volume the tool's section sweeps, within one layer of cells
// around the slot's outline.
TEST_F(FixedAxisCut, SlotRemovesTheSweptVolume) {
  ViewGraphicsContext* iso = AddView(460, 460, kScale, 230, 230);
  TurnView(iso, 35.264f, 45.0f);
  Build();
  const double before[2] = {Volume(top), Volume(iso)};
  ClMotion start = At(10, 15, 6), end = At(30, 15, 6);
  CutFixedAxisMotion(&tool, &start, &end);

  const Section section = ToolSection(tool.toolSolid->solid);
  const double depth = 4.0, length = 20.0;
  const double expected = depth * (section.area + length * section.width);
  const double perimeter = 2 * length + M_PI * section.width;
  const double oneLayer = perimeter * (1.0 / kScale) * depth;
  EXPECT_NEAR(before[0] - Volume(top), expected, oneLayer);
  EXPECT_NEAR(before[1] - Volume(iso), expected, oneLayer);
  EXPECT_EQ(ncEngine.errRapidCut + ncEngine.errFixtureCut + ncEngine.errHolderHit + ncEngine.errAboveFlute, 0);
  EXPECT_EQ(ncEngine.lastCutKind, kNcCutFixedAxis);

  // The slot's floor carries the motion's colour; its middle lies at depth 6.
  const Dexblock* floor = Cell(top, 20 + 80, 20 + 60);
  ASSERT_NE(floor, nullptr);
  EXPECT_NEAR(floor->nearDepth, 6 * kScale, 1e-3);
  EXPECT_EQ(floor->nearCode >> CurrentColorMap.slotShift, 4);
}

// The rapid word of the end record decides: a rapid move straight up the
// tool axis is no rapid cut even where the tool stands in material, a
// rapid plunge down the same line is, and a motion without a record is no
// rapid move whatever the flag held before.
TEST_F(FixedAxisCut, RapidCutsFollowTheEndRecord) {
  Build();
  ClMotionAttr rapid{};
  rapid.rapid = 1;
  const struct {
    const char* name;
    float x, fromZ, toZ;
    ClMotionAttr* attr;
    std::uint8_t flagBefore;
    int flagged;
  } cases[] = {{"retract", 20, 6, 30, &rapid, 0, 0},
               {"plunge", 20, 30, 4, &rapid, 0, 1},
               {"no record", 30, 30, 4, nullptr, 1, 0}};
  for (const auto& c : cases) {
    ncEngine.errRapidCut = 0;
    ncEngine.currentRapid = c.flagBefore;
    const double before = Volume(top);
    ClMotion start = At(c.x, 15, c.fromZ), end = At(c.x, 15, c.toZ, c.attr);
    CutFixedAxisMotion(&tool, &start, &end);
    EXPECT_LT(Volume(top), before - 1.0) << c.name;
    EXPECT_EQ(ncEngine.errRapidCut, c.flagged) << c.name;
    EXPECT_EQ(ncEngine.currentRapid, c.flagBefore) << c.name;
  }
}

TEST_F(FixedAxisCut, HolderAndShankPartsRaiseTheirErrors) {
  tool.holderSolids = ToolPart(kNcSolidAboveFlute, 6.0f, 20.0f, 24.0f);
  tool.holderSolids->next = ToolPart(kNcSolidHolder, 8.0f, 24.0f, 40.0f);
  Build();
  ClMotion start = At(20, 15, 6), end = At(20, 15, -22);  // down into the stock up to the holder
  CutFixedAxisMotion(&tool, &start, &end);
  EXPECT_EQ(ncEngine.errAboveFlute, 1);
  EXPECT_EQ(ncEngine.errHolderHit, 1);
  // Hiding the holder is the views' display: the verdict model still cuts
  // with it.
  ncEngine.errAboveFlute = ncEngine.errHolderHit = 0;
  ncEngine.holderHidden = 1;
  ClMotion away = At(5, 5, -22);
  CutFixedAxisMotion(&tool, &end, &away);
  EXPECT_EQ(ncEngine.errAboveFlute, 1);
  EXPECT_EQ(ncEngine.errHolderHit, 1);
}

// With the small-move rule: under half a pixel nothing, up to two pixels
// the tool at the end point, from 2.5 pixels the swept motion.
TEST_F(FixedAxisCut, SmallMovesBySize) {
  const struct {
    float pixels;
    bool nothing, swept;
  } cases[] = {{0.4f, true, false}, {1.6f, false, false}, {2.5f, false, true}};
  for (const auto& c : cases) {
    FreeDexelGridCells(top);
    Build();
    top->motionChangedNothing = 0;
    const double before = Volume(top);
    ClMotion start = At(20, 15, 6), end = At(20 + c.pixels / kScale, 15, 6);
    CutFixedAxisMotionAlt(&tool, &start, &end);
    EXPECT_EQ(top->motionChangedNothing, c.nothing) << c.pixels;
    EXPECT_EQ(Volume(top) < before, !c.nothing) << c.pixels;
    if (!c.nothing) {
      const float x = (c.swept ? start.tip[0] : end.tip[0]) * kScale + 20;
      EXPECT_FLOAT_EQ(top->cachedToolPosition[0], x) << c.pixels;
    }
  }
}

TEST_F(FixedAxisCut, TinyMotionsRemoveNothing) {
  Build();
  ncEngine.lastCutKind = kNcCutNone;
  const double before = Volume(top);
  ClMotion start = At(20, 15, 6), end = At(20.00005f, 15, 6);
  CutFixedAxisMotion(&tool, &start, &end);
  EXPECT_EQ(Volume(top), before);
  EXPECT_EQ(ncEngine.lastCutKind, kNcCutFixedAxis);
}

// Motions along and across the axis in every direction, in the air: the
// tool part comes back bit for bit, and nothing is cut.
TEST_F(FixedAxisCut, ThousandSweepsInTheAirLeaveThePartAsBuilt) {
  tool.toolSolid->next = ToolPart(kNcSolidCutting, 2.0f, -3.0f, 1.0f);
  Build();
  auto snapshot = [this] {
    std::vector<float> points;
    for (pslist* node = tool.toolSolid; node != nullptr; node = node->next)
      for (SolidFace* face = node->solid; face != nullptr; face = face->next) {
        points.push_back(face->normal[0]);
        ForEachEdgeUse(face, [&](SolidEdgeUse* use) {
          points.insert(points.end(), use->vertex->point, use->vertex->point + 3);
          points.insert(points.end(), use->vertex->normal, use->vertex->normal + 3);
        });
      }
    return points;
  };
  const std::vector<float> built = snapshot();
  const double before = Volume(top);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-20.0f, 60.0f);
  ClMotion from = At(20, 15, 40);
  for (int n = 0; n < 1000; ++n) {
    ClMotion to = At(place(random), place(random), n % 5 == 0 ? from.tip[2] + 3 : 35 + place(random));
    CutFixedAxisMotion(&tool, &from, &to);
    from = to;
  }
  EXPECT_EQ(snapshot(), built);
  EXPECT_EQ(Volume(top), before);
  EXPECT_EQ(ncEngine.errAboveFlute + ncEngine.errRapidCut, 0);
}

// The slot again with the milling tool as the cutter definition builds it:
// a flat end mill of diameter 8.
TEST_F(FixedAxisCut, SlotWithTheMillingToolSolid) {
  FreeSolid(tool.toolSolid);
  cutter.D = cutter.D2 = 8;
  cutter.H = cutter.H2 = 20;
  tool.toolSolid = NcCreateMillToolSolid(&cutter, 30.0, 24, nullptr, nullptr);
  ASSERT_NE(tool.toolSolid, nullptr);
  ViewGraphicsContext* iso = AddView(460, 460, kScale, 230, 230);
  TurnView(iso, -30.0f, 60.0f);
  iso->flippedView = 1;  // turned half round about the image's y axis
  Build();
  const double before[2] = {Volume(top), Volume(iso)};
  ClMotion start = At(10, 15, 6), end = At(30, 12, 6);
  CutFixedAxisMotion(&tool, &start, &end);
  const double r = 4.0, depth = 4.0, length = std::hypot(20.0, 3.0);
  const double area = 24 / 2.0 * r * r * std::sin(2 * M_PI / 24);  // the 24-gon
  const double expected = depth * (area + length * 2 * r);
  const double oneLayer = (2 * length + 2 * M_PI * r) / kScale * depth;
  EXPECT_NEAR(before[0] - Volume(top), expected, oneLayer);
  EXPECT_NEAR(before[1] - Volume(iso), expected, oneLayer);
}

}  // namespace
