#include "graphics/line_clip.h"

#include <utility>

namespace {

constexpr int kFarCoordinate = 1000000000;

enum Outcode : unsigned { kBelowTop = 1, kPastBottom = 2, kLeftOf = 4, kRightOf = 8 };

unsigned OutcodeOf(int x, int y, int width, int height) {
  unsigned code = 0;
  if (y < 0) code |= kBelowTop;
  if (y > height - 1) code |= kPastBottom;
  if (x < 0) code |= kLeftOf;
  if (x > width - 1) code |= kRightOf;
  return code;
}

bool Far(int v) { return v < -kFarCoordinate || v > kFarCoordinate; }

// The other coordinate where the segment from (old, oldOther) to
// (far, farOther) meets edge, truncated toward zero.
int Meet(int edge, int old, int oldOther, int far, int farOther) {
  const double t = static_cast<double>(edge - old) / (static_cast<double>(far) - old);
  return static_cast<int>(oldOther + t * (static_cast<double>(farOther) - oldOther));
}

}  // namespace

bool ClipLine(int& x0, int& y0, int& x1, int& y1, int width, int height) {
  // An empty viewport holds no pixel to draw.
  if (width <= 0 || height <= 0) return false;
  if (Far(x0) || Far(y0) || Far(x1) || Far(y1)) return false;
  for (;;) {
    unsigned code0 = OutcodeOf(x0, y0, width, height);
    unsigned code1 = OutcodeOf(x1, y1, width, height);
    if (code0 == 0 && code1 == 0) return true;
    if ((code0 & code1) != 0) return false;
    if (code0 == 0) {
      std::swap(x0, x1), std::swap(y0, y1);
      std::swap(code0, code1);
    }
    // Move the outside first end to the first edge it violates.
    if (code0 & kBelowTop) {
      x0 = Meet(0, y0, x0, y1, x1), y0 = 0;
    } else if (code0 & kPastBottom) {
      x0 = Meet(height - 1, y0, x0, y1, x1), y0 = height - 1;
    } else if (code0 & kLeftOf) {
      y0 = Meet(0, x0, y0, x1, y1), x0 = 0;
    } else {
      y0 = Meet(width - 1, x0, y0, x1, y1), x0 = width - 1;
    }
  }
}
