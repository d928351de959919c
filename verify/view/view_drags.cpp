/*
 * Turns mouse drags into rotation, zoom and pan of a setup view. The three handlers share one
 * DragState: the press records the starting values, moves change the window from them and redraw,
 * and the release draws once more without the fast option. A press must come before the moves,
 * since the recorded start is what they work from.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine_state.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "verify/view/rubber_band.h"
#include "verify/view/view_images.h"
#include "verify/view/view_navigation.h"

namespace {

constexpr std::int16_t kTenthsPerPixel = 4;
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// What a drag keeps from its button down to its button up; one drag at a
// time.
struct DragState {
  int startX = 0, startY = 0;
  int lastX = 0, lastY = 0;
  // The view matrix at the press, and the rotation summed since then; both are filled by the press
  // of a rotate drag.
  float startMatrix[16];
  float turns[16];
  float startScale = 1.0f;
  float startPanX = 0.0f, startPanY = 0.0f;
};

DragState drag;

// view := turns x start (the turns act on the model first).
void ApplyTurns(ViewGraphicsContext* window) {
  // The product is built apart from the window's matrix and always from the matrix at the press,
  // so the view's own matrix is not multiplied again with each move.
  float product[16];
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += drag.turns[row * 4 + k] * drag.startMatrix[k * 4 + column];
      product[row * 4 + column] = sum;
    }
  std::copy(product, product + 16, window->viewMatrix);
}

}  // namespace

void DragRotateWindow(ViewGraphicsContext* window, int x, int y, int action) {
  if (window == nullptr) return;
  if (action == kNcMouseDown) {
    drag.startX = drag.lastX = x;
    drag.startY = drag.lastY = y;
    std::copy(window->viewMatrix, window->viewMatrix + 16, drag.startMatrix);
    std::copy(kIdentity, kIdentity + 16, drag.turns);
  } else if (action == kNcMouseMove) {
    if (x == drag.lastX && y == drag.lastY) return;
    // Turns follow the step since the last move: 10 pixels in y add 40 tenths about x, or -40 on a
    // vertical machine. The cast to 16 bits holds for steps up to 8191 pixels.
    const int sign = ncEngine.machineTypeInUse == kNcMachineVertical ? -1 : 1;
    RotateMatrixAxis(drag.turns, static_cast<std::int16_t>(sign * kTenthsPerPixel * (y - drag.lastY)), 'x');
    RotateMatrixAxis(drag.turns, static_cast<std::int16_t>(sign * kTenthsPerPixel * (x - drag.lastX)), 'y');
    drag.lastX = x;
    drag.lastY = y;
    ApplyTurns(window);
    SetupWindowDC(window, true);
  } else if (action == kNcMouseUp) {
    // The release position is not used; the matrix of the last move is what gets saved.
    std::copy(window->viewMatrix, window->viewMatrix + 16, window->savedViewMatrix);
    SetupWindowDC(window, false);
  }
}

void DragZoomWindow(ViewGraphicsContext* window, int x, int y, int action) {
  if (window == nullptr) return;
  if (action == kNcMouseDown) {
    drag.startX = drag.lastX = x;
    drag.startY = drag.lastY = y;
    drag.startScale = window->viewScale;
  } else if (action == kNcMouseMove) {
    if (y == drag.lastY) return;
    drag.lastY = y;
    // Measured from the press, so returning to the starting y restores the scale. A y smaller by
    // 20 gives 1.01 to the power 10, about 1.105 times the starting scale.
    window->viewScale = drag.startScale * std::pow(1.01f, -(y - drag.startY) * 0.5f);
    SetupWindowDC(window, false);
  } else if (action == kNcMouseUp) {
    SetupWindowDC(window, false);
  }
}

void DragPanWindow(ViewGraphicsContext* window, int x, int y, int action) {
  if (window == nullptr) return;
  if (action == kNcMouseDown) {
    drag.startX = x;
    drag.startY = y;
    drag.startPanX = window->panX;
    drag.startPanY = window->panY;
  } else if (action == kNcMouseMove) {
    // The two axes have opposite signs: a drag of +30 in x and +10 in y changes panX by -30 and
    // panY by +10.
    window->panX = drag.startPanX - static_cast<float>(x - drag.startX);
    window->panY = drag.startPanY + static_cast<float>(y - drag.startY);
    SetupWindowDC(window, true);
  } else if (action == kNcMouseUp) {
    window->savedPanX = window->panX;
    window->savedPanY = window->panY;
    SetupWindowDC(window, false);
  }
}
