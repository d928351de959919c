/*
 * Turns a view's mouse events into calls of a tool with button, point and action. The points and
 * the held button live in the struct between events, so one drag needs the same ViewMouseDrag from
 * press to release.
 */
#include "app/view_mouse_drag.h"

void ViewMouseDrag::Handle(PlatformView& view, ViewMouseEvent event, int x, int y, const ViewDragTool& tool) {
  const bool right = event == ViewMouseEvent::kRButtonDown || event == ViewMouseEvent::kRButtonUp;
  const auto keepPrevious = [this] {
    previous[0] = current[0];
    previous[1] = current[1];
  };
  switch (event) {
    case ViewMouseEvent::kLButtonDown:
    case ViewMouseEvent::kRButtonDown:
      view.SetCapture();
      if (right) {
        keepPrevious();
        if (view.Frame() != nullptr) view.Frame()->Activate();
      }
      current[0] = x;
      current[1] = y;
      button = right ? kRightButton : kLeftButton;
      tool(button, x, y, kPress);
      break;
    case ViewMouseEvent::kLButtonUp:
    case ViewMouseEvent::kRButtonUp:
      if (!view.HasCapture()) return;
      view.ReleaseCapture();
      if (right) keepPrevious();
      current[0] = x;
      current[1] = y;
      tool(right ? kRightButton : kLeftButton, x, y, kRelease);
      // Cleared only after the tool has run, so both points still hold during the release call.
      current[0] = current[1] = previous[0] = previous[1] = 0;
      button = 0;
      break;
    case ViewMouseEvent::kMouseMove:
      // The point follows the mouse with no button held too, which gives a later right press its
      // previous point.
      current[0] = x;
      current[1] = y;
      if (button != 0) tool(button, x, y, kMove);
      break;
  }
}
