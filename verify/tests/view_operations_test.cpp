#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/solid_builder.h"
#include "engine/toolpath.h"
#include "graphics/color_map.h"
#include "graphics/pixel_image.h"
#include "support/view_fixture.h"
#include "verify/solids/model_placement.h"
#include "verify/view/rubber_band.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_navigation.h"
#include "verify/view/view_placement.h"

namespace {

struct Bounds {
  float min[3], max[3];
};

Bounds SolidBounds(SolidFace* solid) {
  Bounds b{};
  for (int i = 0; i < 3; ++i) {
    b.min[i] = std::numeric_limits<float>::max();
    b.max[i] = -std::numeric_limits<float>::max();
  }
  for (SolidFace* face = solid; face != nullptr; face = face->next)
    ForEachEdgeUse(face, [&b](SolidEdgeUse* use) {
      for (int i = 0; i < 3; ++i) {
        b.min[i] = std::min(b.min[i], use->vertex->point[i]);
        b.max[i] = std::max(b.max[i], use->vertex->point[i]);
      }
    });
  return b;
}

void ExpectBounds(const Bounds& b, std::vector<float> min, std::vector<float> max) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.min[i], min[i], 1e-4) << "min " << i;
    EXPECT_NEAR(b.max[i], max[i], 1e-4) << "max " << i;
  }
}

// The screen direction (x right, y up, z toward the viewer) of a model
// direction under a view matrix.
std::vector<float> OnScreen(const float m[16], std::vector<float> d) {
  std::vector<float> s(3);
  for (int i = 0; i < 3; ++i) s[i] = d[0] * m[i] + d[1] * m[4 + i] + d[2] * m[8 + i];
  return s;
}

void ExpectDirection(const std::vector<float>& got, const std::vector<float>& want, char letter) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "view '" << letter << "' component " << i;
}

class ViewOperations : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    BuildColorMaps();
  }

  static unsigned PenIndex(int shade, int slot) { return NearestColorIndex(NcCodeColor(shade, slot)); }

  static std::vector<std::uint8_t> Image(ViewGraphicsContext* view) {
    return {view->bitmap->Bits(), view->bitmap->Bits() + view->bitmap->ImageSize()};
  }
};

// Which model direction faces the viewer and which points up on the screen
// in each standard view, for a machine with the tool along y (type 0) and
// one with the tool along z (type 1).
struct StandardViewCase {
  char letter;
  int machineType;
  std::vector<float> towardViewer;
  std::vector<float> up;
};

const StandardViewCase kStandardViewCases[] = {
    {'f', 0, {0, 0, 1}, {0, 1, 0}},  {'t', 0, {0, 1, 0}, {0, 0, -1}}, {'l', 0, {-1, 0, 0}, {0, 1, 0}},
    {'f', 1, {0, -1, 0}, {0, 0, 1}}, {'b', 1, {0, 1, 0}, {0, 0, 1}},  {'t', 1, {0, 0, 1}, {0, 1, 0}},
    {'u', 1, {0, 0, -1}, {0, -1, 0}}, {'l', 1, {-1, 0, 0}, {0, 0, 1}}, {'r', 1, {1, 0, 0}, {0, 0, 1}},
};

TEST_F(ViewOperations, StandardViewsFaceTheirSides) {
  ViewGraphicsContext* view = AddView(40, 40, 1.0f, 20, 20);
  for (const StandardViewCase& c : kStandardViewCases) {
    ncEngine.machineTypeInUse = c.machineType;
    SetStandardView(c.letter, view);
    ExpectDirection(OnScreen(view->viewMatrix, c.towardViewer), {0, 0, 1}, c.letter);
    ExpectDirection(OnScreen(view->viewMatrix, c.up), {0, 1, 0}, c.letter);
    EXPECT_TRUE(std::equal(view->viewMatrix, view->viewMatrix + 16, view->savedViewMatrix));
  }
  // The isometric views look down on the part from above a corner.
  ncEngine.machineTypeInUse = kNcMachineVertical;
  SetStandardView('i', view);
  EXPECT_GT(OnScreen(view->viewMatrix, {0, 0, 1})[1], 0.5f);
  EXPECT_GT(OnScreen(view->viewMatrix, {0, 0, 1})[2], 0.3f);
  const std::vector<float> before(view->viewMatrix, view->viewMatrix + 16);
  SetStandardView('q', view);
  EXPECT_EQ(std::vector<float>(view->viewMatrix, view->viewMatrix + 16), before);
}

TEST_F(ViewOperations, ModelOffsetsApplyTheirDifferenceAndUndoOnce) {
  pslist* box = AddBox(kNcSolidStock, 0, 0, 0, 10, 4, 2);
  box->selected = 1;
  NcModelPlacement& p = ncModelPlacement;
  p = NcModelPlacement{};
  p.typedOffset[0] = 1, p.typedOffset[1] = 2, p.typedOffset[2] = 3;
  ApplyModelTranslation();
  ExpectBounds(SolidBounds(box->solid), {1, 2, 3}, {11, 6, 5});
  p.typedOffset[0] = 2;
  ApplyModelTranslation();
  ExpectBounds(SolidBounds(box->solid), {2, 2, 3}, {12, 6, 5});
  ApplyModelTranslation();  // nothing changed
  ExpectBounds(SolidBounds(box->solid), {2, 2, 3}, {12, 6, 5});
  UndoModelTranslation();
  ExpectBounds(SolidBounds(box->solid), {0, 0, 0}, {10, 4, 2});
  UndoModelTranslation();  // already undone
  ExpectBounds(SolidBounds(box->solid), {0, 0, 0}, {10, 4, 2});

  p.typedAngle = 90, p.typedAxis = 'z';
  ApplyModelRotation();
  ExpectBounds(SolidBounds(box->solid), {-4, 0, 0}, {0, 10, 2});
  // A new axis replaces the turn in force instead of adding to it.
  p.typedAxis = 'x';
  ApplyModelRotation();
  ExpectBounds(SolidBounds(box->solid), {0, -2, 0}, {10, 0, 4});
  UndoModelRotation();
  ExpectBounds(SolidBounds(box->solid), {0, 0, 0}, {10, 4, 2});
}

TEST_F(ViewOperations, ScaleFactorsOutsideTheLimitsAreRefused) {
  struct Case {
    float factor;
    bool accepted;
  };
  const Case cases[] = {{0.0001f, true}, {10000.0f, true}, {10001.0f, false}, {0.00009f, false},
                        {-2.0f, false},  {std::nanf(""), false}};
  for (const Case& c : cases) {
    FreeSolidsList();
    pslist* box = AddBox(kNcSolidStock, 1, 1, 1, 2, 2, 2);
    box->selected = 1;
    host.calls.clear();
    ncModelPlacement.scaleFactor = c.factor;
    ScaleSelection();
    const Bounds b = SolidBounds(box->solid);
    if (c.accepted) {
      EXPECT_FLOAT_EQ(b.max[0], 2 * c.factor) << c.factor;
      EXPECT_TRUE(host.Texts("status").empty()) << c.factor;
    } else {
      EXPECT_FLOAT_EQ(b.max[0], 2) << c.factor;
      EXPECT_EQ(host.Texts("status"),
                std::vector<std::string>{"The scale factor must be between 0.0001 and 10000"});
    }
  }
}

TEST_F(ViewOperations, RequireSelectionAsksForWhatIsMissing) {
  pslist* box = AddBox(kNcSolidStock, 0, 0, 0, 1, 1, 1);
  EXPECT_FALSE(RequireSelection(true));
  EXPECT_FALSE(RequireSelection(false));
  ncEngine.toolpathSelected = 1;
  EXPECT_TRUE(RequireSelection(false));
  EXPECT_FALSE(RequireSelection(true));
  box->selected = 1;
  EXPECT_TRUE(RequireSelection(true));
  EXPECT_EQ(host.Texts("status"),
            (std::vector<std::string>{"Please select a solid first.",
                                      "Please select either a solid or the toolpath first", "",
                                      "Please select a solid first."}));
}

// A 100 x 80 view at 10 pixels a unit with the model origin in its middle.
TEST_F(ViewOperations, BoxZoomFillsTheViewWithTheBox) {
  ViewGraphicsContext* view = AddView(100, 80, 10.0f, 50, 40);
  ncEngine.settings.SelectRadius = 3;
  const std::vector<std::uint8_t> image = Image(view);
  // Rows from the top: the box spans columns 20 to 60 and rows 30 to 50.
  BoxZoomWindow(view, 20, 30, kNcMouseDown);
  BoxZoomWindow(view, 45, 35, kNcMouseMove);
  EXPECT_NE(Image(view), image);
  BoxZoomWindow(view, 60, 50, kNcMouseMove);
  BoxZoomWindow(view, 60, 50, kNcMouseUp);
  EXPECT_EQ(Image(view), image) << "the band is erased";
  EXPECT_FLOAT_EQ(view->viewScale, 25.0f);  // min(100 / 40, 80 / 20) = 2.5
  // The model point under the box's centre (pixel 40, 40) is now in the
  // middle of the view.
  const float centre[3] = {-1.0f, 0.0f, 0.0f};
  int column = 0, row = 0;
  ViewPixelOf(view, centre, &column, &row);
  EXPECT_EQ(column, 50);
  EXPECT_EQ(row, 40);
  EXPECT_EQ(view->savedPanX, view->panX);
  EXPECT_EQ(view->savedPanY, view->panY);
}

TEST_F(ViewOperations, BoxZoomRefusesABoxNarrowerThanTwicethePickRadius) {
  ViewGraphicsContext* view = AddView(100, 80, 10.0f, 50, 40);
  ncEngine.settings.SelectRadius = 3;
  for (const auto& corner : {std::pair{25, 60}, std::pair{60, 35}}) {
    host.calls.clear();
    BoxZoomWindow(view, 20, 30, kNcMouseDown);
    BoxZoomWindow(view, corner.first, corner.second, kNcMouseUp);
    EXPECT_FLOAT_EQ(view->viewScale, 10.0f);
    EXPECT_EQ(host.Texts("status"), (std::vector<std::string>{"", "Box is too small"}));
  }
  // Exactly twice the radius is enough.
  BoxZoomWindow(view, 20, 30, kNcMouseDown);
  BoxZoomWindow(view, 26, 36, kNcMouseUp);
  EXPECT_GT(view->viewScale, 10.0f);
}

TEST_F(ViewOperations, DragsPanAndZoomTheView) {
  ViewGraphicsContext* view = AddView(100, 80, 10.0f, 50, 40);
  DragPanWindow(view, 10, 10, kNcMouseDown);
  DragPanWindow(view, 30, 5, kNcMouseMove);
  DragPanWindow(view, 30, 5, kNcMouseUp);
  // The model follows the mouse: 20 right, 5 up.
  const float origin[3] = {0, 0, 0};
  int column = 0, row = 0;
  ViewPixelOf(view, origin, &column, &row);
  EXPECT_EQ(column, 70);
  EXPECT_EQ(row, 45);
  EXPECT_EQ(view->savedPanX, view->panX);
  DragZoomWindow(view, 0, 50, kNcMouseDown);
  DragZoomWindow(view, 0, 30, kNcMouseMove);  // up by 20 pixels: 1.01^10
  DragZoomWindow(view, 0, 30, kNcMouseUp);
  EXPECT_NEAR(view->viewScale, 10.0f * std::pow(1.01f, 10.0f), 1e-4);
  CenterWindowView(view);
  EXPECT_EQ(view->panX, 0.0f);
  EXPECT_EQ(view->savedPanY, 0.0f);
}

TEST_F(ViewOperations, RotateDragTurnsFromTheStartMatrix) {
  ViewGraphicsContext* view = AddView(100, 80, 10.0f, 50, 40);
  ncEngine.machineTypeInUse = kNcMachineHorizontal;
  DragRotateWindow(view, 10, 10, kNcMouseDown);
  DragRotateWindow(view, 10, 20, kNcMouseMove);  // 40 tenths about x
  DragRotateWindow(view, 10, 35, kNcMouseMove);  // 60 more
  DragRotateWindow(view, 10, 35, kNcMouseUp);
  // 10 degrees about x: model y tips toward the viewer.
  const std::vector<float> y = OnScreen(view->viewMatrix, {0, 1, 0});
  EXPECT_NEAR(y[1], std::cos(10 * M_PI / 180), 1e-5);
  EXPECT_NEAR(y[2], std::sin(10 * M_PI / 180), 1e-5);
  EXPECT_TRUE(std::equal(view->viewMatrix, view->viewMatrix + 16, view->savedViewMatrix));
}

// Seen from the top at 4 pixels a unit, model (0, 0) at pixel (10, 10).
TEST_F(ViewOperations, SetupViewDrawsSolidOutlinesAndTheToolpath) {
  ViewGraphicsContext* view = AddView(60, 60, 4.0f, 10, 10);
  view->axesShown = 0;
  ncEngine.engineMode = kNcModeSetup;
  AddBox(kNcSolidStock, 0, 0, 0, 10, 10, 5);
  AppendTestMotion(2, 5, 5);
  AppendTestMotion(8, 5, 5);
  AppendTestMotion(8, 8, 5)->active = 0;
  ncEngine.toolpath->firstMotion->next->active = 1;
  DrawSetupView(view, false);
  const unsigned background = PenIndex(kNcShadeBackground, kNcFixedSlot);
  const unsigned stock = PenIndex(kNcShadeStockOutline, kNcFixedSlot);
  const unsigned feed = PenIndex(7, kNcFixedSlot);
  const unsigned inactive = PenIndex(8, kNcFixedSlot);
  ASSERT_NE(stock, background);
  EXPECT_EQ(Pixel(view, 30, 10), stock);   // the edge y = 0
  EXPECT_EQ(Pixel(view, 50, 30), stock);   // the edge x = 10
  EXPECT_EQ(Pixel(view, 30, 20), background);
  EXPECT_EQ(Pixel(view, 30, 30), feed);    // from (2, 5) to (8, 5)
  EXPECT_EQ(Pixel(view, 42, 36), inactive);  // to the inactive (8, 8)
  // The fast drawing leaves the toolpath out.
  DrawSetupView(view, true);
  EXPECT_EQ(Pixel(view, 30, 30), background);
  EXPECT_EQ(Pixel(view, 30, 10), stock);
}

}  // namespace
