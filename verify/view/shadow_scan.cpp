/*
 * Walks the view's grid from one cell toward the light, one cell per step along the faster axis,
 * and stops at the first cell whose material encloses the ray. Column and row advance in 16.16
 * fixed point while the height grows as a float, so each step needs just one chain lookup.
 */
#include "verify/view/shadow_scan.h"

#include <algorithm>
#include <cmath>

#include "engine/dexblock.h"

namespace {

constexpr float kVerticalLight = 0.0001f;
constexpr int kOne = 1 << 16;  // one cell in 16.16 fixed point

// Both bounds are strict: a ray that only touches a near or far face is not blocked.
bool InsideMaterial(const Dexblock* chain, float height) {
  for (const Dexblock* segment = chain; segment != nullptr; segment = segment->next)
    if (height < segment->nearDepth && height > segment->farDepth) return true;
  return false;
}

// The slower axis's step per cell of the faster one, in 16.16 fixed point
// with the low 8 bits cleared.
int FractionStep(float slower, float faster, int direction) {
  return direction * (static_cast<int>(std::fabs(slower / faster) * kOne) & ~0xFF);
}

}  // namespace

bool ScanTiltedView(const ViewGraphicsContext* view, int column, int row) {
  const float lx = view->light[0], ly = view->light[1], lz = view->light[2];
  if (std::fabs(lx) < kVerticalLight && std::fabs(ly) < kVerticalLight) return false;
  const Dexblock* start = GridChain(view, column, row);
  if (start == nullptr) return false;

  const int sx = lx > 0 ? 1 : -1, sy = ly > 0 ? 1 : -1;
  const std::int16_t* rect = view->viewRect;  // min column, max column, min row, max row
  const int steps = std::min(sx > 0 ? rect[1] - column - 1 : column - rect[0],
                             sy > 0 ? rect[3] - row - 1 : row - rect[2]);
  if (steps < 2) return false;

  const bool alongX = std::fabs(lx) >= std::fabs(ly);
  const int dx = alongX ? sx * kOne : FractionStep(lx, ly, sx);
  const int dy = alongX ? FractionStep(ly, lx, sy) : sy * kOne;
  // For light (0.5, 0.25, 1), dx is 65536, dy is 32768 and the ray climbs 2 per step.
  const float rise = lz / std::fabs(alongX ? lx : ly);

  // Starts one step out, so that the cell's own material is not tested.
  int x = column * kOne + dx, y = row * kOne + dy;
  float height = start->nearDepth + rise;
  for (int step = 1; step < steps; ++step) {
    if (InsideMaterial(GridChain(view, x >> 16, y >> 16), height)) return true;
    x += dx, y += dy, height += rise;
  }
  return false;
}
