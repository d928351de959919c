#include "verify/view/tool_display.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/axis_frame.h"
#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/drawing_primitives.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "verify/view/solid_tool_image.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"
#include "verify/view/view_placement.h"

namespace {

constexpr int kEraseMargin = 2;

// The cell of the window's image a point falls on (column, row from the
// bottom).
void ImageCell(const ViewGraphicsContext* window, const float p[3], int& x, int& y) {
  const float* m = window->imageTransform;
  x = static_cast<int>(m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12]);
  y = static_cast<int>(m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13]);
  if (window->flippedView) x = window->gridWidth - x;
}

// A piece's local point placed in the frame at the tip.
void Place(const float frame[16], const float tip[3], const float p[3], float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = tip[i] + p[0] * frame[i] + p[1] * frame[4 + i] + p[2] * frame[8 + i];
}

// Draws the pieces' edges; with a window, widens `cells` (left, right,
// bottom, top) to the image cells of every placed vertex. The edges are
// straight between their vertices, so the box holds every drawn pixel.
void DrawPlacedPieces(const pslist* pieces, const float frame[16], const float tip[3],
                      const ViewGraphicsContext* window, std::int32_t cells[4]) {
  float q[3];
  const auto place = [&](const float p[3]) {
    Place(frame, tip, p, q);
    if (window == nullptr) return;
    int x = 0, y = 0;
    ImageCell(window, q, x, y);
    cells[0] = std::min(cells[0], x);
    cells[1] = std::max(cells[1], x);
    cells[2] = std::min(cells[2], y);
    cells[3] = std::max(cells[3], y);
  };
  for (const pslist* piece = pieces; piece != nullptr; piece = piece->next)
    for (const SolidFace* face = piece->solid; face != nullptr; face = face->next)
      for (const SolidEdgeUse* loop = face->loop; loop != nullptr; loop = loop->nextLoop) {
        place(loop->vertex->point);
        Move3(q[0], q[1], q[2]);
        const SolidEdgeUse* use = loop;
        do {
          use = use->next;
          if (use == nullptr) break;
          place(use->vertex->point);
          Draw3(q[0], q[1], q[2]);
        } while (use != loop);
      }
}

// Renders the cells under the wire frame drawn last again from the grid
// and copies them to the screen; then no wire frame is left.
void EraseToolIn(ViewGraphicsContext* window) {
  std::int32_t* cells = window->toolFrameCells;
  const bool drawn = cells[0] <= cells[1] && cells[2] <= cells[3];
  if (drawn && !window->cells.empty()) {
    const int left = std::max(cells[0] - kEraseMargin, 0);
    const int right = std::min(cells[1] + kEraseMargin, window->gridWidth - 1);
    const int bottom = std::max(cells[2] - kEraseMargin, 0);
    const int top = std::min(cells[3] + kEraseMargin, window->gridHeight - 1);
    // A zero right edge asks for the whole window; a box at the left edge
    // is rendered in full instead.
    if (left <= right && bottom <= top) RedrawStockRect(window, left, std::max(right, 1), top, bottom);
  }
  cells[0] = cells[2] = 0;
  cells[1] = cells[3] = -1;
}

void DrawCutterIn(ViewGraphicsContext* window, const ClMotion* motion, const ClTool* tool) {
  // The wire frame drawn last goes first, so that a moving tool leaves no
  // trail over the stock or the background; the setup view is drawn whole.
  if (!InSetupMode()) EraseToolIn(window);
  for (int i = 0; i < 3; ++i) window->lastToolTip[i] = motion->tip[i];
  MakeCurrentWindow(window);
  PushMatrix();
  LoadViewDrawingMatrix(window, true);
  std::int32_t* cells = window->toolFrameCells;
  cells[0] = cells[2] = std::numeric_limits<std::int32_t>::max();
  cells[1] = cells[3] = std::numeric_limits<std::int32_t>::min();
  DrawToolWireframe(NcCodeColor(kNcShadeToolFrame, kNcFixedSlot), tool->toolSolid, tool->holderSolids, motion,
                    tool->turningInsert != 0, window);
  PopMatrix();
  if (!InSetupMode() && cells[0] <= cells[1])
    BlitWindowRect(window, cells[0] - kEraseMargin, cells[1] + kEraseMargin, cells[2] - kEraseMargin,
                   cells[3] + kEraseMargin);
}

}  // namespace

void DrawToolWireframe(std::uint32_t color, const pslist* cutter, const pslist* holder, const ClMotion* motion,
                       bool turning, ViewGraphicsContext* window) {
  if (motion == nullptr) return;
  const float reference[3] = {0.0f, 1.0f, 0.0f};
  float frame[16];
  if (!BuildAxisFrame(!turning, motion->axis[0], motion->axis[1], motion->axis[2], reference, frame)) return;
  std::int32_t* cells = window != nullptr ? window->toolFrameCells : nullptr;
  SetPenColor(color);
  DrawPlacedPieces(cutter, frame, motion->tip, window, cells);
  if (ncEngine.holderHidden) return;
  SetPenCode(kNcShadeToolFrame, kNcFixedSlot);
  DrawPlacedPieces(holder, frame, motion->tip, window, cells);
}

void DrawCutter(ClMotion* motion, ViewGraphicsContext* window) {
  const ClTool* tool = ncEngine.currentTool;
  if (motion == nullptr || tool == nullptr || tool->toolSolid == nullptr) return;
  if (window != nullptr) {
    DrawCutterIn(window, motion, tool);
    return;
  }
  for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next)
    if (w->toolShown) DrawCutterIn(w, motion, tool);
}

void DrawCutterInWindow(ClMotion* motion, ViewGraphicsContext* window) {
  const ClTool* tool = ncEngine.currentTool;
  if (motion == nullptr || tool == nullptr) return;
  if (window != nullptr) {
    EraseToolIn(window);
    return;
  }
  for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) EraseToolIn(w);
}

void DrawToolInWindow(ViewGraphicsContext* window) {
  NcEngineState& e = ncEngine;
  ClMotion* motion = e.currentMotion;
  if (window == nullptr || e.currentTool == nullptr || motion == nullptr) return;
  if ((window->viewFlags & (kViewZoomed | kViewLightMoved)) != 0) return;
  if (e.roundToolImage && !e.solidTool) {
    if (!window->toolShown) DrawCutterInWindow(motion, window);
    DrawCutter(motion, window);
  }
  for (int i = 0; i < 3; ++i) window->lastToolTip[i] = motion->tip[i];
  ShowSolidToolAt(window, motion);
}

void RedrawToolsAndAxes() {
  for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) {
    MakeCurrentWindow(w);
    if (w->toolShown) DrawToolInWindow(w);
    if (w->axesShown) DrawAxes(w);
    BlitWindow(w);
  }
}
