/*
 * Turns a mouse drag into a zoom: pressing starts a rubber band, moving drags it, and releasing
 * yields the box that sets the window's scale and pan. The window is then set up again under the
 * wait cursor. A box that is too small leaves scale and pan alone, and the window is blitted again
 * after the message.
 */
#include <algorithm>

#include "engine/host_services.h"
#include "engine/messages.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/view/rubber_band.h"
#include "verify/view/view_images.h"
#include "verify/view/view_navigation.h"

namespace {

// Scales the view so that the box fills it, centred on the box's centre.
void ZoomOntoBox(ViewGraphicsContext* window, const NcPixelBox& box) {
  const float width = static_cast<float>(window->gridWidth);
  const float height = static_cast<float>(window->gridHeight);
  // The smaller ratio keeps the whole box visible. On an 800 x 600 grid, a box 200 wide and 100
  // high gives min(4, 6) = 4.
  const float factor = std::min(width / static_cast<float>(box.right - box.left),
                                height / static_cast<float>(box.top - box.bottom));
  window->viewScale *= factor;
  // Pan is in pixels at the current scale, so the box centre's offset from the grid centre is
  // added before scaling. With width 800, box 200..400, pan 0 and factor 4, this gives (300 - 400)
  // * 4 = -400.
  window->panX = ((box.left + box.right) * 0.5f - width * 0.5f + window->panX) * factor;
  window->panY = ((box.bottom + box.top) * 0.5f - height * 0.5f + window->panY) * factor;
  window->savedPanX = window->panX;
  window->savedPanY = window->panY;
}

}  // namespace

void BoxZoomWindow(ViewGraphicsContext* window, int x, int y, int action) {
  if (window == nullptr) return;
  if (action == kNcMouseDown) {
    ShowStatusText("");
    BeginRubberBand(window, x, y);
  } else if (action == kNcMouseMove) {
    DragRubberBand(window, x, y);
  } else if (action == kNcMouseUp) {
    NcPixelBox box;
    if (!EndRubberBand(window, x, y, &box)) return;
    // Tested before ZoomOntoBox, which divides by the box's width and height.
    if (!BoxLargeEnough(box)) {
      ReportMessage(NcText(IDS_BOX_TOO_SMALL));
      BlitWindow(window);
      return;
    }
    ZoomOntoBox(window, box);
    SetWaitCursor(true);
    SetupWindowDC(window, false);
    SetWaitCursor(false);
  }
}
