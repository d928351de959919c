#include "verify/view/turned_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "support/view_fixture.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/cell_shading.h"
#include "verify/view/section_clip.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class TurnedViews : public ViewTest {
 protected:
  void AddSegment(ViewGraphicsContext* view, int column, int row, float nearDepth, float farDepth,
                  std::uint16_t nearCode, std::uint16_t farCode) {
    DexCell* cell = view->cells.ToFill(column, row);
    Dexblock* last = *cell;
    while (last != nullptr && last->next != nullptr) last = last->next;
    ASSERT_NE(DexLinkSpan(cell, last, nearDepth, farDepth, nearCode, farCode, false), nullptr);
  }

  static std::vector<int> Line(const std::vector<std::uint8_t>& pixels) {
    return std::vector<int>(pixels.begin(), pixels.end());
  }
};

TEST_F(TurnedViews, UnturnedLinesShowTheNearCodes) {
  ViewGraphicsContext* view = AddView(6, 5, 1.0f, 0, 0);
  for (int i = 1; i < 5; ++i) AddSegment(view, i, i, 4, 1, DexCode(i, 1), DexCode(9, 1));
  std::vector<std::uint8_t> line(6);
  RenderRowsRotY(view, 2, line.data(), 0.0f, 1.0f, 0.0f);
  const int b = NcBackgroundCode();
  EXPECT_EQ(Line(line), (std::vector<int>{b, b, DexCode(2, 1), b, b, b}));
  // About X the column is drawn from the top row down.
  RenderRowsRotX(view, 3, line.data(), 0.0f, 1.0f, 0.0f);
  line.resize(5);
  EXPECT_EQ(Line(line), (std::vector<int>{b, DexCode(3, 1), b, b, b}));
}

TEST_F(TurnedViews, SideViewPaintsTheDepthsWithTheFrontCoveringTheBack) {
  ViewGraphicsContext* view = AddView(20, 3, 1.0f, 0, 0);
  const std::uint16_t nearCode = DexCode(12, 1), farCode = DexCode(3, 1), flank = DexCode(0, 1);
  for (int i = 1; i <= 3; ++i) AddSegment(view, i, 1, 5, 2, nearCode, farCode);
  std::vector<std::uint8_t> line(20);
  RenderRowsRotY(view, 1, line.data(), kPi / 2, std::cos(kPi / 2), 1.0f);
  // Every cell lands on the middle (10) and spans 12..15 far to near.
  std::vector<int> expected(20, NcBackgroundCode());
  expected[12] = farCode;
  expected[13] = expected[14] = flank;
  expected[15] = nearCode;
  EXPECT_EQ(Line(line), expected);
}

TEST_F(TurnedViews, HalfTurnShowsTheBackFaceOfTheLastSegmentMirrored) {
  ViewGraphicsContext* view = AddView(20, 3, 1.0f, 0, 0);
  AddSegment(view, 3, 1, 9, 7, DexCode(1, 1), DexCode(2, 1));
  AddSegment(view, 3, 1, 4, 1, DexCode(3, 1), DexCode(4, 1));
  AddSegment(view, 5, 1, 9, 7, DexCode(5, 1), DexCode(6, 1));
  view->tiltY = 180.0f;
  std::vector<std::uint8_t> line(20);
  RenderRowsRotY(view, 1, line.data(), kPi, std::cos(kPi), 0.0f);
  std::vector<int> expected(20, NcBackgroundCode());
  expected[17] = DexCode(4, 1);  // 2 x 10 - 3
  expected[15] = DexCode(6, 1);
  EXPECT_EQ(Line(line), expected);

  // Sectioned, the first segment the plane leaves shows.
  const float normal[3] = {0, 0, -1}, point[3] = {0, 0, 6};
  NcSetImageSection(normal, point);
  view->viewFlags = kViewSection;
  RenderRowsRotY(view, 1, line.data(), kPi, std::cos(kPi), 0.0f);
  expected[17] = DexCode(2, 1);
  EXPECT_EQ(Line(line), expected);

  // The whole image of the turned view is drawn line by line.
  view->viewFlags = kViewTiltedY;
  DrawStockImage(view, false, false, true, 0, 0, 0, 0);
  EXPECT_EQ(Pixel(view, 17, 1), DexCode(4, 1));
  EXPECT_EQ(Pixel(view, 3, 1), NcBackgroundCode());
}

}  // namespace
