/*
 * Gives a view one of a table of lettered orientations, or puts its pan back to zero. Both
 * operations write the live values and their saved copies together, so the two agree afterwards.
 * Neither redraws the view; that is left to the caller.
 */
#include <algorithm>
#include <cstdint>

#include "engine/engine_state.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "verify/view/view_navigation.h"

namespace {

// Turns about x, then y, then z, in tenths of a degree: for a machine with
// the tool along y (type 0), and for one with the tool along z (type 1).
struct StandardView {
  char letter;
  std::int16_t turns[3];
  std::int16_t turnsToolAlongZ[3];
};

// Letters are case-sensitive: 'l' and 'L' are separate entries. A turn of 353 means 35.3 degrees.
constexpr StandardView kStandardViews[] = {
    {'f', {0, 0, 0}, {-900, 0, 0}},        {'b', {0, 1800, 0}, {900, 1800, 0}},
    {'t', {900, 0, 0}, {0, 0, 0}},         {'u', {-900, 0, 0}, {-1800, 0, 0}},
    {'l', {0, 900, 0}, {-900, 0, 900}},    {'r', {0, -900, 0}, {-900, 0, -900}},
    {'L', {-900, 900, 0}, {0, 900, 0}},    {'R', {900, 900, 0}, {1800, 900, 0}},
    {'i', {353, -353, 0}, {-353, 0, -353}}, {'j', {353, 353, 0}, {-353, 0, 353}},
    {'k', {353, -2250, 0}, {-450, 0, -2250}}, {'m', {353, 2250, 0}, {-450, 0, 2250}},
};

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

void SetStandardView(char letter, ViewGraphicsContext* window) {
  if (window == nullptr) return;
  const auto view = std::find_if(std::begin(kStandardViews), std::end(kStandardViews),
                                 [letter](const StandardView& v) { return v.letter == letter; });
  // An unknown letter leaves the view as it was.
  if (view == std::end(kStandardViews)) return;
  // For 'f' this chooses between no turn and -90 degrees about x.
  const std::int16_t* turns = ncEngine.machineTypeInUse == kNcMachineVertical ? view->turnsToolAlongZ : view->turns;
  float m[16];
  std::copy(kIdentity, kIdentity + 16, m);
  // Rotations do not commute, so the table's angles hold only for this order of calls.
  RotateMatrixAxis(m, turns[0], 'x');
  RotateMatrixAxis(m, turns[1], 'y');
  RotateMatrixAxis(m, turns[2], 'z');
  std::copy(m, m + 16, window->viewMatrix);
  std::copy(m, m + 16, window->savedViewMatrix);
}

void CenterWindowView(ViewGraphicsContext* window) {
  if (window == nullptr) return;
  window->panX = window->panY = window->savedPanX = window->savedPanY = 0.0f;
}
