/*
 * Places model points on a view's image, either through a matrix loaded for drawing or by direct
 * arithmetic for one point. Both apply viewScale, then viewMatrix, then the move to the window
 * centre less the pan, so they must change together. Colours are looked up in the current map at
 * each call.
 */
#include "verify/view/view_placement.h"

#include "graphics/color_map.h"
#include "graphics/drawing_primitives.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "verify/grid/dexel_segments.h"

namespace {

constexpr std::int16_t kHalfTurn = 1800;

}  // namespace

void LoadViewDrawingMatrix(ViewGraphicsContext* window, bool withFlip) {
  MakeCurrentWindow(window);
  const float width = static_cast<float>(window->gridWidth);
  const float height = static_cast<float>(window->gridHeight);
  Viewport(0, window->gridWidth - 1, 0, window->gridHeight - 1);
  SetOrtho(0.0f, width, 0.0f, height, -1e30f, 1e30f);
  if (withFlip && window->flippedView) {
    // Later calls act on a point first, so the flip follows the pan: at width 200, column 10 lands
    // on 190.
    TranslateMatrix(width * 0.5f, 0.0f, 0.0f);
    RotateAxis(kHalfTurn, 'y');
    TranslateMatrix(-width * 0.5f, 0.0f, 0.0f);
  }
  TranslateMatrix(width * 0.5f - window->panX, height * 0.5f - window->panY, 0.0f);
  MultMatrix(window->viewMatrix);
  ScaleMatrix(window->viewScale, window->viewScale, window->viewScale);
}

void ViewPixelOf(const ViewGraphicsContext* window, const float point[3], int* column, int* row) {
  const float* v = window->viewMatrix;
  const float s = window->viewScale;
  // The view matrix's own translation, elements 12 and 13, is not added.
  const float x = point[0] * v[0] + point[1] * v[4] + point[2] * v[8];
  const float y = point[0] * v[1] + point[1] * v[5] + point[2] * v[9];
  *column = static_cast<int>(s * x + window->gridWidth * 0.5f - window->panX);
  *row = static_cast<int>(s * y + window->gridHeight * 0.5f - window->panY);
}

std::uint32_t NcCodeColor(int shade, int slot) { return CurrentColorMap.Entry(DexCode(shade, slot)); }

void SetPenCode(int shade, int slot) { SetPenColor(NcCodeColor(shade, slot)); }
