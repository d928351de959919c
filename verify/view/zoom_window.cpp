/*
 * Turns a finished rubber-band drag into a stretched copy of part of the view's bitmap on its
 * window. Press and move only feed the band; the release checks the box, fits it to the window's
 * proportions and copies. The bitmap is only read.
 */
#include "verify/view/zoom_window.h"

#include <algorithm>

#include "engine/host_services.h"
#include "engine/messages.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/view/image_stretch.h"
#include "verify/view/magnifier_lens.h"
#include "verify/view/rubber_band.h"
#include "verify/view/view_images.h"

void ZoomBlit(ViewGraphicsContext* view, int left, int top, int width, int height) {
  if (view == nullptr || view->bitmap == nullptr || view->window == nullptr) return;
  ShowStretchedRect(*view->bitmap, left, top, width, height, *view->window);
}

void ZoomWindowDrag(ViewGraphicsContext* view, int x, int y, int action) {
  if (view == nullptr || view->gridWidth < 1 || view->gridHeight < 1) return;
  MakeCurrentWindow(view);
  x = std::clamp(x, 0, view->gridWidth - 1);
  y = std::clamp(y, 0, view->gridHeight - 1);
  if (action == kNcMouseDown) {
    BeginRubberBand(view, x, y);
    return;
  }
  if (action == kNcMouseMove) {
    DragRubberBand(view, x, y);
    return;
  }
  NcPixelBox box;
  if (action != kNcMouseUp || !EndRubberBand(view, x, y, &box)) return;
  // Restores the plain image first, so a refused box leaves no earlier zoom on screen.
  BlitWindow(view);
  const int columns = box.right - box.left, rows = box.top - box.bottom;
  // A click without a drag ends silently here, which also keeps the divisions below from zero.
  if (columns == 0 || rows == 0) return;
  if (!BoxLargeEnough(box)) {
    ReportMessage(NcText(IDS_BOX_TOO_SMALL));
    return;
  }
  // The source keeps the window's proportions.
  const int width = view->gridWidth, height = view->gridHeight;
  int sourceWidth = columns, sourceHeight = rows;
  // The side with room to spare grows, right or down from the box's top left corner: in an 800 by
  // 600 window, a 100 by 50 box becomes 100 by 75.
  if (static_cast<double>(height) / rows < static_cast<double>(width) / columns)
    sourceWidth = rows * width / height;
  else
    sourceHeight = columns * height / width;
  SetWaitCursor(1);
  ZoomBlit(view, box.left, height - box.top, sourceWidth, sourceHeight);
  ShowBoxInLens(view, box.left, height - box.top, columns, rows);
  SetWaitCursor(0);
}
