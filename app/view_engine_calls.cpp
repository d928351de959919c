/*
 * Stands between the verification view and the engine's global functions, so that the view calls
 * them all through one namespace. The forwarding functions keep no state; what lasts between calls
 * is in the engine or in the window's context. RefreshWindow, RefreshWindowDC and ShowAxes do more
 * than forward: they set context fields or put several engine calls in the order they need.
 */
#include "app/view_engine_calls.h"

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "graphics/graphics_context.h"
#include "verify/pick/measure_tools.h"
#include "verify/pick/pick_selection.h"
#include "verify/run/accurate_zoom.h"
#include "verify/solids/model_placement.h"
#include "verify/solids/solids_fit.h"
#include "verify/view/design_compare.h"
#include "verify/view/display_options.h"
#include "verify/view/image_drags.h"
#include "verify/view/trackball.h"
#include "verify/view/view_commands.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_flags.h"
#include "verify/view/view_images.h"
#include "verify/view/view_navigation.h"
#include "verify/view/zoom_window.h"

namespace view_engine {

// The leading :: is needed here and in the other functions that share a name with the engine's:
// without it the call would find this function again and recurse without end.
void SetStandardView(char letter, ViewGraphicsContext* window) { ::SetStandardView(letter, window); }

void CenterWindowView(ViewGraphicsContext* window) { ::CenterWindowView(window); }

// A null window skips the reset but is still handed on to the engine.
void RefreshWindow(ViewGraphicsContext* window) {
  // The image is drawn upright again: so are the corner's axes, which turn
  // by the tilt angles, and a later tilt starts from upright.
  if (window != nullptr) {
    window->tiltX = window->tiltY = 0.0f;
    window->lastRotation = ViewRotation{};
  }
  ::RefreshWindow(window, false);
}

// The first SetupWindowDC brings the image to the window's new size, which the fit then works
// from; the second draws the fitted view. Outside setup, or with a display word of 0, the first is
// enough.
void RefreshWindowDC(ViewGraphicsContext* window) {
  if (!IsGraphicsWindow(window)) return;
  SetupWindowDC(window, false);
  // The setup view fits itself to its new size while its first display
  // word asks for it.
  if (ncEngine.engineMode != kNcModeSetup || window->displayWords[0] == 0) return;
  SolidsBoundingBox(window);
  SetupWindowDC(window, false);
}

void DrawSetupView(ViewGraphicsContext* window) { ::DrawSetupView(window, false); }

void ShowAxes(ViewGraphicsContext* window, bool shown) {
  // Set before the image is made, so that the new image is drawn with or without the axes. The
  // window must not be null.
  window->axesShown = shown ? 1 : 0;
  SetWaitCursor(true);
  SetupWindowDC(window, false);
  BlitWindow(window);
  SetWaitCursor(false);
}

void ToggleViewFlag(ViewGraphicsContext* window, unsigned mask) { ::ToggleViewFlag(window, mask); }

// Read from the engine at each call, so that every view sees the same state.
bool ComparisonOn() { return ncEngine.compareDisplay != 0; }
void SetComparison(bool on) { NcSetCompareDisplay(on); }
void CompareWithDesign(bool off) { ::CompareWithDesign(off); }

bool RequireSelection(bool solidsOnly) { return ::RequireSelection(solidsOnly); }

// The mouse tools take one event of a drag per call, as a press, move or release at a place in the
// window, and pass it on unchanged.
void PickSolids(ViewGraphicsContext* window, int x, int y, int action) { ::PickSolids(window, x, y, action); }
void RubberBandSelect(ViewGraphicsContext* window, int x, int y, int action) {
  ::RubberBandSelect(window, x, y, action);
}
void DragPanWindow(ViewGraphicsContext* window, int x, int y, int action) { ::DragPanWindow(window, x, y, action); }
void DragZoomWindow(ViewGraphicsContext* window, int x, int y, int action) { ::DragZoomWindow(window, x, y, action); }
void BoxZoomWindow(ViewGraphicsContext* window, int x, int y, int action) { ::BoxZoomWindow(window, x, y, action); }
void TrackballRotate(ViewGraphicsContext* window, int x, int y, int action) { TrackballDrag(window, x, y, action); }
void SelectZoomPath(ViewGraphicsContext* window, int x, int y, int action) { ::SelectZoomPath(window, x, y, action); }
void ImageZoomBox(ViewGraphicsContext* window, int x, int y, int action) { ZoomWindowDrag(window, x, y, action); }
void ViewMouseTool(ViewGraphicsContext* window, int x, int y, int action) { ::ViewMouseTool(window, x, y, action); }
void RotateSolidImage(ViewGraphicsContext* window, int x, int y, int action) { DragTilt(window, x, y, action); }
void MoveLightSource(ViewGraphicsContext* window, int x, int y, int action) { DragLight(window, x, y, action); }

}  // namespace view_engine
