/*
 * Runs ClipLine against a 100 by 100 viewport, whose last pixel is 99, and checks both its return
 * value and the endpoints it writes back through its first four arguments; an area without width
 * or height must draw nothing.
 */
#include "graphics/line_clip.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipLine, ClipsToTheViewport) {
  struct Case {
    int in[4];
    bool drawn;
    // The order of the ends counts: x + y is 30 all along (-20,50) to (50,-20), so the line meets
    // the edges at (0,30) and (30,0), and (30,0) is expected first.
    int out[4];
  } cases[] = {
      {{10, 10, 50, 60}, true, {10, 10, 50, 60}},          // inside
      {{-50, 10, 50, 10}, true, {0, 10, 50, 10}},          // first end left of it
      {{10, 10, 150, 10}, true, {99, 10, 10, 10}},         // second end outside: swapped
      {{50, -50, 50, 50}, true, {50, 0, 50, 50}},          // above the top
      {{-10, -10, 110, 110}, true, {99, 99, 0, 0}},        // both ends outside
      {{-5, 10, -1, 90}, false, {}},                       // wholly left
      {{10, 100, 90, 150}, false, {}},                     // wholly below
      {{-20, 50, 50, -20}, true, {30, 0, 0, 30}},          // across a corner region
      {{0, 0, 2000000000, 5}, false, {}},                  // beyond 1e9
      {{-1000000001, 5, 5, 5}, false, {}},
  };
  for (const Case& c : cases) {
    int x0 = c.in[0], y0 = c.in[1], x1 = c.in[2], y1 = c.in[3];
    SCOPED_TRACE(::testing::PrintToString(c.in));
    ASSERT_EQ(ClipLine(x0, y0, x1, y1, 100, 100), c.drawn);
    // A refused segment has no expected endpoints to compare.
    if (!c.drawn) continue;
    EXPECT_EQ(x0, c.out[0]);
    EXPECT_EQ(y0, c.out[1]);
    EXPECT_EQ(x1, c.out[2]);
    EXPECT_EQ(y1, c.out[3]);
  }
}

TEST(ClipLine, EmptyViewportDrawsNothing) {
  for (auto [width, height] : {std::pair{0, 100}, std::pair{100, 0}, std::pair{-4, 10}}) {
    int x0 = 0, y0 = 0, x1 = 5, y1 = 5;
    EXPECT_FALSE(ClipLine(x0, y0, x1, y1, width, height)) << width << " x " << height;
  }
}

}  // namespace
