/*
 * Draws the setup picture of a view as lines: toolpath, solid outlines, profile points and axes.
 * DrawSetupView clears the window's image, draws the model parts under the view's drawing matrix,
 * pops that matrix, adds the axes and copies the finished image to the window last. The pen is
 * shared state, so each part sets its own before drawing. IsGraphicsWindow tells whether a window
 * pointer is still in one of the engine's lists.
 */
#include <cstdint>

#include "engine/engine_state.h"
#include "engine/profile_sweep.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "foundation/angle_tenths.h"
#include "graphics/color_map.h"
#include "graphics/drawing_primitives.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_images.h"
#include "verify/view/view_placement.h"

namespace {

// Shades of the fixed slot for the toolpath lines.
constexpr int kShadeSelectedPath = 4;
constexpr int kShadeRapidPath = 2;
constexpr int kShadeFeedPath = 7;
constexpr int kShadeInactivePath = 8;
constexpr int kDesignShade = 14;  // of slot 0

// The order of the tests decides: a selected solid is highlighted whatever its type, and a type
// that is neither stock nor fixture gets the design shade.
void SetSolidPen(const pslist* node) {
  if (node->selected) {
    SetPenCode(kNcShadeHighlight, kNcFixedSlot);
  } else if (node->solidType == kNcSolidStock || node->solidType == kNcSolidOtherStock) {
    SetPenCode(kNcShadeStockOutline, kNcFixedSlot);
  } else if (node->solidType == kNcSolidFixture) {
    SetPenCode(CurrentColorMap.highestShade, kNcFixtureSlot);
  } else {
    SetPenCode(kDesignShade, 0);
  }
}

// A selected toolpath overrides the state of its records, and an inactive record is shown as such
// even if it is rapid. A record without attributes counts as feed.
int PathShade(const ClMotion* record) {
  if (ncEngine.toolpathSelected) return kShadeSelectedPath;
  if (!record->active) return kShadeInactivePath;
  return record->attr != nullptr && record->attr->rapid != 0 ? kShadeRapidPath : kShadeFeedPath;
}

bool TurnsTable(const ClMotion* record) {
  return record->attr != nullptr && record->attr->rotaryStep != 0.0f;
}

// The label lands at the axis tip because Draw3 leaves the current position there.
void LabelledAxis(float x, float y, float z, const char* label) {
  Move3(0.0f, 0.0f, 0.0f);
  Draw3(x, y, z);
  DrawTextAtCurrent(label);
}

void DrawAxisTriple(float length) {
  LabelledAxis(length, 0.0f, 0.0f, kNcAxisLetters[0]);
  LabelledAxis(0.0f, length, 0.0f, kNcAxisLetters[1]);
  LabelledAxis(0.0f, 0.0f, length, kNcAxisLetters[2]);
}

void DrawCornerAxes(ViewGraphicsContext* window) {
  const int length = ncEngine.settings.CornerAxesLength;
  PushMatrix();
  SetOrtho(0.0f, static_cast<float>(window->gridWidth), 0.0f, static_cast<float>(window->gridHeight),
           -(length + 1.0f), length + 1.0f);
  // Places the triple in the upper left corner, in pixels. With length 40 and a height of 400 the
  // origin is (41, 357), so an upright axis ends at 397, inside the image.
  TranslateMatrix(length + 1.0f, static_cast<float>(window->gridHeight - length - 3), 0.0f);
  if (window->flippedView) RotateAxis(1800, 'y');
  RotateAxis(NcTenthsOfDegree(window->tiltX), 'x');
  RotateAxis(NcTenthsOfDegree(window->tiltY), 'y');
  MultMatrix(window->viewMatrix);
  DrawAxisTriple(static_cast<float>(length));
  PopMatrix();
}

}  // namespace

void DrawSolidOutline(const SolidFace* faces) {
  for (const SolidFace* face = faces; face != nullptr; face = face->next)
    for (const SolidEdgeUse* loop = face->loop; loop != nullptr; loop = loop->nextLoop) {
      Move3(loop->vertex->point[0], loop->vertex->point[1], loop->vertex->point[2]);
      // Follows the ring until it is back at its first use, so the last line closes the outline:
      // corners a, b, c give a move to a and lines to b, c and a. A null link leaves the outline
      // open; a ring that never returned to its start would not end.
      const SolidEdgeUse* use = loop;
      do {
        use = use->next;
        if (use == nullptr) break;
        Draw3(use->vertex->point[0], use->vertex->point[1], use->vertex->point[2]);
      } while (use != loop);
    }
}

void DrawToolpathLines() {
  PushMatrix();
  // Matches no shade, so the first line drawn sets the pen; after that it is set only when the
  // shade changes.
  int pen = -1;
  for (const ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (const ClMotion* record = tool->firstMotion; record != nullptr; record = record->next) {
      // The turns add up in the matrix: after steps of 30 and 15 degrees about one axis, later
      // tips are drawn turned by -45. The pop at the end drops them all.
      if (TurnsTable(record))
        RotateAxis(NcTenthsOfDegree(-record->attr->rotaryStep), record->attr->rotaryAxis);
      // A turning record only moves, since a line from the previous tip would join points of two
      // different table positions. The turn is applied first, so the move already uses the new
      // frame.
      if (record == tool->firstMotion || record->flags != 0 || TurnsTable(record)) {
        Move3(record->tip[0], record->tip[1], record->tip[2]);
        continue;
      }
      const int shade = PathShade(record);
      if (shade != pen) SetPenCode(shade, kNcFixedSlot);
      pen = shade;
      Draw3(record->tip[0], record->tip[1], record->tip[2]);
    }
  PopMatrix();
}

void DrawAxes(ViewGraphicsContext* window) {
  if (window == nullptr) return;
  MakeCurrentWindow(window);
  if (CurrentColorMap.twoTone)
    SetPenCode(kNcShadeStockOutline, 6);
  else
    SetPenCode(kNcShadeAxes, kNcFixedSlot);
  // The axes at the model origin belong to setup mode; the corner axes are drawn in either case.
  if (ncEngine.engineMode == kNcModeSetup) {
    PushMatrix();
    LoadViewDrawingMatrix(window, false);
    DrawAxisTriple(ncEngine.settings.OriginAxesLength);
    PopMatrix();
  }
  DrawCornerAxes(window);
}

// A fast draw leaves out the toolpath and the design solids but keeps stock and fixtures. A window
// without an image is skipped.
void DrawSetupView(ViewGraphicsContext* window, bool fast) {
  if (window == nullptr || window->memoryContext == nullptr) return;
  MakeCurrentWindow(window);
  Viewport(0, window->gridWidth - 1, 0, window->gridHeight - 1);
  ClearWindow(NcCodeColor(kNcShadeBackground, kNcFixedSlot));
  PushMatrix();
  LoadViewDrawingMatrix(window, false);
  if (!fast) DrawToolpathLines();
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) {
    SetSolidPen(node);
    if (!(fast && node->solidType == kNcSolidDesign)) DrawSolidOutline(node->solid);
  }
  // The solids leave their own pen behind, so the profile needs it set again.
  SetPenCode(kNcShadeStockOutline, kNcFixedSlot);
  if (ncEngine.profileHead != nullptr) DrawProfilePoints();
  PopMatrix();
  if (window->axesShown) DrawAxes(window);
  BlitWindow(window);
}

// Compares addresses without reading through the given pointer, so ApplySectionPlane can ask about
// a window that may have closed since it was chosen.
bool IsGraphicsWindow(const ViewGraphicsContext* window) {
  if (window == nullptr) return false;
  for (const ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next)
    if (w == window) return true;
  for (const ViewGraphicsContext* w = ncEngine.playList; w != nullptr; w = w->next)
    if (w == window) return true;
  return false;
}
