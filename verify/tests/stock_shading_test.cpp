#include "verify/view/stock_shading.h"

#include <gtest/gtest.h>

#include "support/view_fixture.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/cell_shading.h"
#include "verify/view/section_clip.h"

namespace {

class StockShading : public ViewTest {
 protected:
  // A view whose every cell holds stock from `depth` down to 0 with near
  // and far shade `shade`.
  ViewGraphicsContext* FlatView(int width, int height, float depth, int shade) {
    ViewGraphicsContext* view = AddView(width, height, 1.0f, 0, 0);
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column) SetCell(view, column, row, depth, 0, shade);
    view->viewRect[0] = 0;
    view->viewRect[1] = static_cast<std::int16_t>(width - 1);
    view->viewRect[2] = 0;
    view->viewRect[3] = static_cast<std::int16_t>(height - 1);
    return view;
  }

  static void SetCell(ViewGraphicsContext* view, int column, int row, float nearDepth, float farDepth,
                      int shade) {
    DexCell& cell = *view->cells.ToFill(column, row);
    DexFreeCell(&cell);
    ASSERT_TRUE(DexAddSpan(&cell, nearDepth, farDepth, shade, shade));
  }

  static void EmptyCell(ViewGraphicsContext* view, int column, int row) {
    DexFreeCell(view->cells.ToFill(column, row));
  }

  static std::uint16_t Color(ViewGraphicsContext* view, int column, int row, NcShadeOptions options) {
    return ComputeCellColor(view, Cell(view, column, row), row, column, options);
  }

  static NcShadeOptions Light() {
    NcShadeOptions options;
    options.lightShading = true;
    return options;
  }
};

TEST_F(StockShading, NeighbourShadingAveragesTheSlopeShadeWithTheStoredShade) {
  ViewGraphicsContext* view = FlatView(7, 7, 10, 8);
  // Flat: trunc((6.828 x 0.14645576 x 15 + 8) x 0.5) = 11.
  EXPECT_EQ(ShadeCell(view, 3, 3, false), DexCode(11, kDexClassStock));
  // The edge rows and columns keep their code.
  EXPECT_EQ(ShadeCell(view, 0, 3, false), DexCode(8, kDexClassStock));
  EXPECT_EQ(ShadeCell(view, 3, 6, false), DexCode(8, kDexClassStock));
  // A step to a neighbour darkens the cell; missing neighbours do not count.
  SetCell(view, 4, 3, 20, 0, 8);
  EXPECT_LT(ShadeCell(view, 3, 3, false), DexCode(11, kDexClassStock));
  // A missing neighbour adds no slope shade: trunc((5.828 x 0.14645576 x 15 + 8) x 0.5).
  EmptyCell(view, 4, 3);
  EXPECT_EQ(ShadeCell(view, 3, 3, false), DexCode(10, kDexClassStock));
  // Fixed colours are not re-shaded.
  Cell(view, 2, 2)->nearCode = NcBackgroundCode();
  EXPECT_EQ(ShadeCell(view, 2, 2, false), NcBackgroundCode());

  // The window's "Enhance" flag selects it for the image.
  view->viewFlags = kViewEnhanced;
  DrawStockImage(view, true, false, true, 0, 0, 0, 0);
  EXPECT_EQ(Pixel(view, 2, 4), DexCode(11, kDexClassStock));
  view->viewFlags = kViewEnhanced | kViewTiltedX;
  DrawStockImage(view, true, false, true, 0, 0, 0, 0);
  EXPECT_EQ(Pixel(view, 2, 4), DexCode(8, kDexClassStock));
}

TEST_F(StockShading, LightShadingFollowsTheSlopeAndTheLight) {
  ViewGraphicsContext* view = FlatView(8, 4, 1, 5);
  for (int column = 0; column < 8; ++column)
    for (int row = 0; row < 4; ++row) SetCell(view, column, row, static_cast<float>(column), -1, 5);
  const struct {
    float light[3];
    int shade;
  } cases[] = {
      {{0, 0, 1}, 10},                      // trunc(15 / sqrt 2)
      {{-0.6f, 0, 0.8f}, 14},               // nearly facing the light: 1.4 / sqrt 2
      {{1, 0, 0}, 0},                       // turned away: not below 0
  };
  for (const auto& c : cases) {
    std::copy(c.light, c.light + 3, view->light);
    EXPECT_EQ(Color(view, 3, 1, Light()), DexCode(c.shade, kDexClassStock)) << c.light[0];
    // The last column's slope is taken backward.
    EXPECT_EQ(Color(view, 7, 1, Light()), DexCode(c.shade, kDexClassStock)) << c.light[0];
  }
  // Without a horizontal neighbour a cell is background.
  EmptyCell(view, 2, 1);
  EmptyCell(view, 4, 1);
  EXPECT_EQ(Color(view, 3, 1, Light()), NcBackgroundCode());
  EXPECT_EQ(ComputeCellColor(view, Cell(view, 3, 2), 5, 3, Light()), NcBackgroundCode());  // outside the grid
}

TEST_F(StockShading, ShadowsHalveTheLightShade) {
  ViewGraphicsContext* view = FlatView(12, 8, 10, 5);
  for (int row = 0; row < 8; ++row) SetCell(view, 7, row, 30, 0, 5);  // a wall right of the floor
  view->light[0] = 0.6f;
  view->light[1] = 0;
  view->light[2] = 0.8f;
  EXPECT_EQ(Color(view, 3, 5, Light()), DexCode(12, kDexClassStock));
  view->shadows = 1;
  EXPECT_EQ(Color(view, 3, 5, Light()), DexCode(6, kDexClassStock));
  EmptyCell(view, 7, 5);  // an opening in the wall lets the light through
  EXPECT_EQ(Color(view, 3, 5, Light()), DexCode(12, kDexClassStock));

  SetCell(view, 7, 5, 30, 0, 5);
  view->viewFlags = kViewLightMoved;
  DrawStockImage(view, false, false, true, 0, 0, 0, 0);
  EXPECT_EQ(Pixel(view, 3, 5), DexCode(6, kDexClassStock));
}

TEST_F(StockShading, SectionShowsTheCutFaceAndWhatLiesBehindThePlane) {
  ViewGraphicsContext* view = FlatView(8, 4, 20, 5);
  NcShadeOptions options;
  options.section = true;
  const struct {
    float normal[3], point[3];
    std::uint16_t column2, column5;
    float depth2;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 12}, NcSectionFaceCode(), NcSectionFaceCode(), 12},
      {{0, 0, 1}, {0, 0, 30}, DexCode(5, kDexClassStock), DexCode(5, kDexClassStock), 20},
      {{0, 0, 1}, {0, 0, -5}, NcBackgroundCode(), NcBackgroundCode(), 0},
      {{1, 0, 0}, {3, 0, 0}, DexCode(5, kDexClassStock), NcBackgroundCode(), 20},  // edge-on plane
  };
  for (const auto& c : cases) {
    NcSetImageSection(c.normal, c.point);
    float depth = -1;
    EXPECT_EQ(ClipCellToSection(2, 1, Cell(view, 2, 1), &depth), c.column2) << c.point[2];
    if (c.column2 != NcBackgroundCode()) {
      EXPECT_FLOAT_EQ(depth, c.depth2);
    }
    EXPECT_EQ(Color(view, 5, 1, options), c.column5) << c.point[2];
  }

  // The plane's depth cuts a segment from the kept side.
  const float up[3] = {0, 0, 1}, down[3] = {0, 0, -1}, point[3] = {0, 0, 12};
  float nearDepth, farDepth;
  std::uint16_t nearCode, farCode;
  NcSetImageSection(up, point);
  ASSERT_TRUE(SectionClipChain(2, 1, Cell(view, 2, 1), &nearDepth, &farDepth, &nearCode, &farCode));
  EXPECT_EQ(std::make_pair(nearDepth, farDepth), std::make_pair(12.0f, 0.0f));
  EXPECT_EQ(std::make_pair(nearCode, farCode), std::make_pair(NcSectionFaceCode(), DexCode(5, kDexClassStock)));
  NcSetImageSection(down, point);
  ASSERT_TRUE(SectionClipChain(2, 1, Cell(view, 2, 1), &nearDepth, &farDepth, &nearCode, &farCode));
  EXPECT_EQ(std::make_pair(nearDepth, farDepth), std::make_pair(20.0f, 12.0f));
  EXPECT_EQ(std::make_pair(nearCode, farCode), std::make_pair(DexCode(5, kDexClassStock), NcSectionFaceCode()));
  const float above[3] = {0, 0, 25};
  NcSetImageSection(down, above);
  EXPECT_FALSE(SectionClipChain(2, 1, Cell(view, 2, 1), &nearDepth, &farDepth, &nearCode, &farCode));

  // The window's section flag selects it for the image; the view maps
  // model points one to one onto image points.
  ncSectionPlane = NcSectionPlane{{0, 0, 12}, {0, 0, 1}};
  view->viewFlags = kViewSection;
  DrawStockImage(view, false, false, true, 0, 0, 0, 0);
  EXPECT_EQ(Pixel(view, 3, 2), NcSectionFaceCode());
}

TEST_F(StockShading, TranslucentShadeWeighsEachSegmentAQuarterOfTheOneInFront) {
  ViewGraphicsContext* view = FlatView(4, 4, 20, 15);
  DexCell& cell = *view->cells.ToFill(1, 1);
  ASSERT_TRUE(DexAddSpan(&cell, -5, -10, 15, 15));
  // (0.75 + 0.1875) x 15 = 14.06 in the blend slot 2.
  EXPECT_EQ(ComputeBlendedShade(view, 1, 1, cell), DexCode(14, 2));
  Cell(view, 2, 1)->farCode = DexCode(0, kDexClassStock);  // 2 x 15 / 45 of 0.75
  EXPECT_EQ(ComputeBlendedShade(view, 2, 1, Cell(view, 2, 1)), DexCode(7, 2));
  NcShadeOptions options;
  options.translucent = true;
  options.section = true;
  EXPECT_EQ(Color(view, 1, 1, options), DexCode(14, 2));
}

}  // namespace
