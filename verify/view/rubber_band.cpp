/*
 * Keeps one selection rectangle, held in the file-level band, between a mouse press and its
 * release. The start switches the window's image to the XOR pen and saves the previous pen mode, a
 * drag draws the old rectangle again and then the new one, and the end or a cancel puts the mode
 * back. Mouse rows are turned to count from the bottom on the way in, so the stored corners and
 * the resulting box share one frame.
 */
#include "verify/view/rubber_band.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/messages.h"
#include "graphics/color_map.h"
#include "graphics/drawing_primitives.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "graphics/pixel_image.h"
#include "resources/string_table.h"
#include "verify/view/view_images.h"

namespace {

struct RubberBand {
  bool active = false;
  ViewGraphicsContext* window = nullptr;
  int fixedX = 0, fixedY = 0;
  int movingX = 0, movingY = 0;
  NcRasterOp savedOp = NcRasterOp::CopyPen;
};

RubberBand band;

// The rectangle through both corners in pixel coordinates.
void DrawBand() {
  MakeCurrentWindow(band.window);
  PushMatrix();
  Viewport(0, band.window->gridWidth - 1, 0, band.window->gridHeight - 1);
  SetOrtho(0.0f, static_cast<float>(band.window->gridWidth), 0.0f,
           static_cast<float>(band.window->gridHeight), -1e30f, 1e30f);
  SetPenColor(Rgb(255, 255, 255));
  Move2i(band.fixedX, band.fixedY);
  Draw2i(band.movingX, band.fixedY);
  Draw2i(band.movingX, band.movingY);
  Draw2i(band.fixedX, band.movingY);
  Draw2i(band.fixedX, band.fixedY);
  PopMatrix();
}

bool Drawable(const ViewGraphicsContext* window) {
  return window != nullptr && window->memoryContext != nullptr && window->gridHeight > 0;
}

}  // namespace

// Overwrites the saved pen mode, so an active band has to be cancelled first; otherwise XOR itself
// would be saved as the mode to restore.
void BeginRubberBand(ViewGraphicsContext* window, int x, int y) {
  band = RubberBand{};
  if (!Drawable(window)) return;
  band.active = true;
  band.window = window;
  band.fixedX = band.movingX = x;
  band.fixedY = band.movingY = window->gridHeight - y;
  band.savedOp = SetRasterOp(window->memoryContext, NcRasterOp::XorPen);
}

void DragRubberBand(ViewGraphicsContext* window, int x, int y) {
  if (!band.active || window != band.window) return;
  const int row = window->gridHeight - y;
  if (x == band.movingX && row == band.movingY) return;
  // Must run before the corner changes: XOR erases the old rectangle only if the same lines are
  // drawn again.
  DrawBand();
  band.movingX = x;
  band.movingY = row;
  DrawBand();
  BlitWindow(window);
}

bool EndRubberBand(ViewGraphicsContext* window, int x, int y, NcPixelBox* box) {
  if (!band.active || window != band.window) return false;
  // Erasing needs the XOR pen, so it comes before the mode is restored.
  DrawBand();
  SetRasterOp(window->memoryContext, band.savedOp);
  // The box takes the release position, not the last dragged corner. In a window 400 high, a press
  // at (50, 100) and a release at (20, 300) give left 20, right 50, bottom 100, top 300.
  const int row = window->gridHeight - y;
  box->left = std::min(band.fixedX, x);
  box->right = std::max(band.fixedX, x);
  box->bottom = std::min(band.fixedY, row);
  box->top = std::max(band.fixedY, row);
  band = RubberBand{};
  return true;
}

void CancelRubberBand() {
  if (band.active && Drawable(band.window)) SetRasterOp(band.window->memoryContext, band.savedOp);
  band = RubberBand{};
}

bool BoxLargeEnough(const NcPixelBox& box) {
  // With a radius of 5 a side needs 10 pixels: 20 to 30 passes, 20 to 29 does not.
  const int least = 2 * ncEngine.settings.SelectRadius;
  return box.left + least <= box.right && box.bottom + least <= box.top;
}

bool TrackMotionRubberBand(ViewGraphicsContext* window, int x, int y, int phase, NcPixelBox* box) {
  if (phase == kNcMouseDown) {
    CancelRubberBand();
    if (window->viewFlags & kViewZoomed) {
      ReportMessage(NcText(IDS_WINDOW_ZOOMED_NO_MOTION));
      return false;
    }
    ShowStatusText("");
    BeginRubberBand(window, x, y);
    return false;
  }
  if (phase == kNcMouseMove) {
    DragRubberBand(window, x, y);
    return false;
  }
  return phase == kNcMouseUp && EndRubberBand(window, x, y, box);
}
