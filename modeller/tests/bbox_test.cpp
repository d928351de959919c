/*
 * Checks the axis-aligned box through four paths: overlap with a containment flag, merging, corner
 * order and transforming. Boxes are set from six limits, a pair for each axis, and a
 * default-constructed Bbox serves as the empty one. Expected values are small enough to work out
 * by hand. The tests share no boxes, so they can run in any order.
 */
#include "modeller/bbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/tests/support/geometry_expect.h"

namespace {

Bbox Box(float x0, float x1, float y0, float y1, float z0, float z1) {
  Bbox box;
  box.Set(x0, x1, y0, y1, z0, z1);
  return box;
}

}  // namespace

TEST(Bbox, OverlapsAsClosedIntervalsAndTellsContainment) {
  const Bbox unit = Box(0, 1, 0, 1, 0, 1);
  const struct {
    const char* caption;
    Bbox other;
    bool overlaps;
    int contained;
  } cases[] = {
      {"itself", unit, true, 1},
      {"shares a face", Box(1, 2, 0, 1, 0, 1), true, 0},
      {"shares an edge", Box(1, 2, 1, 2, 0, 1), true, 0},
      {"crosses", Box(0.5f, 2, 0.5f, 2, -1, 0.5f), true, 0},
      {"inside", Box(0.2f, 0.8f, 0.2f, 0.8f, 0, 1), true, 1},
      {"around", Box(-1, 2, -1, 2, -1, 2), true, 1},
      {"apart on one axis", Box(0, 1, 0, 1, 1.001f, 2), false, 0},
      {"empty", Bbox(), false, 0},
  };
  for (const auto& c : cases) {
    // The start value 7 is neither answer, so it shows that Overlaps writes the flag even when it
    // returns false. The flag is 1 whichever of the two boxes holds the other, hence 1 for both
    // "inside" and "around".
    std::uint8_t contained = 7;
    EXPECT_EQ(unit.Overlaps(c.other, contained), c.overlaps) << c.caption;
    EXPECT_EQ(contained, c.contained) << c.caption;
    EXPECT_EQ(c.other.Overlaps(unit), c.overlaps) << c.caption << " (reversed)";
  }
}

TEST(Bbox, MergeWithTheEmptyBoxCopiesOrKeeps) {
  const Bbox unit = Box(-2, 1, 3, 4, -5, 6);
  Bbox grown;
  grown.Merge(unit);
  EXPECT_EQ(grown.xmin, -2);
  EXPECT_EQ(grown.xmax, 1);
  EXPECT_EQ(grown.zmin, -5);
  EXPECT_EQ(grown.zmax, 6);

  Bbox kept = unit;
  kept.Merge(Bbox());
  EXPECT_EQ(kept.xmin, -2);
  EXPECT_EQ(kept.ymax, 4);

  // Limits grow one by one: xmax goes from 1 to 7, ymin from 3 to 0, while zmax keeps 6 because
  // the added box ends at 1.
  kept.Merge(Box(5, 7, 0, 1, 0, 1));
  EXPECT_EQ(kept.xmax, 7);
  EXPECT_EQ(kept.ymin, 0);
  EXPECT_EQ(kept.zmax, 6);
}

TEST(Bbox, CornersRunBottomThenTopCounterClockwise) {
  const Bbox box = Box(0, 1, 0, 2, 0, 3);
  const auto corners = box.GetCornerPoints();
  const Vector3 expected[8] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0},
                               {0, 0, 3}, {1, 0, 3}, {1, 2, 3}, {0, 2, 3}};
  for (int i = 0; i < 8; ++i) ExpectNear(corners[i], expected[i]);

  Vector3 corner(9, 9, 9);
  box.GetCorner(5, corner);
  ExpectNear(corner, Vector3(1, 0, 3));
  // Index 8 is past the last corner, so the point keeps what the call for corner 5 wrote.
  box.GetCorner(8, corner);
  ExpectNear(corner, Vector3(1, 0, 3));
  EXPECT_NEAR(box.DiagonalLength(), std::sqrt(14.0), 1e-6);
}

TEST(Bbox, TransformMovesWithoutResizing) {
  Bbox box = Box(1, 3, 0, 1, 0, 1);
  Matrix4 turn;
  turn.RotateAboutAxis(std::numbers::pi_v<float> / 2, 2);
  // A quarter turn about z takes (x, y) to (-y, x). The box keeps its size of 2 by 1 and only its
  // minimum corner moves; a box drawn round the turned corners would measure 1 by 2.
  box.Transform(turn);
  EXPECT_NEAR(box.xmax - box.xmin, 2, 1e-6);
  EXPECT_NEAR(box.ymax - box.ymin, 1, 1e-6);
  // The minimum corner (1, 0, 0) went to (0, 1, 0).
  EXPECT_NEAR(box.xmin, 0, 1e-6);
  EXPECT_NEAR(box.ymin, 1, 1e-6);
  EXPECT_EQ(box.GetName(), "Bbox_0");
}
