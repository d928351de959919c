#include "verify/view/tool_display.h"

#include <algorithm>
#include <cmath>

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

// A piece's local point placed in the frame at the tip.
void Place(const float frame[16], const float tip[3], const float p[3], float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = tip[i] + p[0] * frame[i] + p[1] * frame[4 + i] + p[2] * frame[8 + i];
}

void DrawPlacedPieces(const pslist* pieces, const float frame[16], const float tip[3]) {
  float q[3];
  for (const pslist* piece = pieces; piece != nullptr; piece = piece->next)
    for (const SolidFace* face = piece->solid; face != nullptr; face = face->next)
      for (const SolidEdgeUse* loop = face->loop; loop != nullptr; loop = loop->nextLoop) {
        Place(frame, tip, loop->vertex->point, q);
        Move3(q[0], q[1], q[2]);
        const SolidEdgeUse* use = loop;
        do {
          use = use->next;
          if (use == nullptr) break;
          Place(frame, tip, use->vertex->point, q);
          Draw3(q[0], q[1], q[2]);
        } while (use != loop);
      }
}

// The pixels the tool covers round its tip: its radius and height seen
// from any side, holder included.
int ToolHalfSize(const ClTool* tool, float scale) {
  const float radius = std::max(tool->radius, tool->holderValues[0]);
  const float height = tool->height + tool->holderValues[1];
  return static_cast<int>(std::hypot(radius, height) * scale) + 1;
}

template <class Point>
void EraseToolAt(ViewGraphicsContext* window, const Point* p, const ClTool* tool) {
  if (window->cells.empty()) return;
  const float* m = window->imageTransform;
  int x = static_cast<int>(m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12]);
  const int y = static_cast<int>(m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13]);
  if (window->flippedView) x = window->gridWidth - x;
  const int s = ToolHalfSize(tool, window->viewScale) + kEraseMargin;
  const int left = std::max(x - s, 0), right = std::min(x + s, window->gridWidth - 1);
  const int bottom = std::max(y - s, 0), top = std::min(y + s, window->gridHeight - 1);
  // A zero right edge asks for the whole window; a square at the left edge
  // is rendered in full instead.
  if (left > right || bottom > top) return;
  DrawStockImage(window, false, false, false, left, std::max(right, 1), top, bottom);
}

void EraseToolIn(ViewGraphicsContext* window, const ClMotion* motion, const ClTool* tool) {
  EraseToolAt(window, motion->tip, tool);
}

void DrawCutterIn(ViewGraphicsContext* window, const ClMotion* motion, const ClTool* tool) {
  // The wire frame drawn last goes first, so that a moving tool leaves no
  // trail over the stock or the background; the setup view is drawn whole.
  if (!InSetupMode()) EraseToolAt(window, window->lastToolTip, tool);
  for (int i = 0; i < 3; ++i) window->lastToolTip[i] = motion->tip[i];
  MakeCurrentWindow(window);
  PushMatrix();
  LoadViewDrawingMatrix(window, true);
  DrawToolWireframe(NcCodeColor(kNcShadeToolFrame, kNcFixedSlot), tool->toolSolid, tool->holderSolids,
                    motion, tool->turningInsert != 0);
  PopMatrix();
}

}  // namespace

void DrawToolWireframe(std::uint32_t color, const pslist* cutter, const pslist* holder,
                       const ClMotion* motion, bool turning) {
  if (motion == nullptr) return;
  const float reference[3] = {0.0f, 1.0f, 0.0f};
  float frame[16];
  if (!BuildAxisFrame(!turning, motion->axis[0], motion->axis[1], motion->axis[2], reference, frame)) return;
  SetPenColor(color);
  DrawPlacedPieces(cutter, frame, motion->tip);
  if (ncEngine.holderHidden) return;
  SetPenCode(kNcShadeToolFrame, kNcFixedSlot);
  DrawPlacedPieces(holder, frame, motion->tip);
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
    EraseToolIn(window, motion, tool);
    return;
  }
  for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) EraseToolIn(w, motion, tool);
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
