#include "app/view_engine_calls.h"

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "graphics/graphics_context.h"
#include "verify/pick/pick_selection.h"
#include "verify/run/accurate_zoom.h"
#include "verify/solids/model_placement.h"
#include "verify/solids/solids_fit.h"
#include "verify/view/design_compare.h"
#include "verify/view/view_drawing.h"
#include "verify/view/view_flags.h"
#include "verify/view/view_images.h"
#include "verify/view/view_navigation.h"

namespace view_engine {

void SetStandardView(char letter, ViewGraphicsContext* window) { ::SetStandardView(letter, window); }

void CenterWindowView(ViewGraphicsContext* window) { ::CenterWindowView(window); }

void RefreshWindow(ViewGraphicsContext* window) {
  SetWaitCursor(true);
  SetupWindowDC(window, false);
  BlitWindow(window);
  SetWaitCursor(false);
}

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
  window->axesShown = shown ? 1 : 0;
  RefreshWindow(window);
}

void ToggleViewFlag(ViewGraphicsContext* window, unsigned mask) { ::ToggleViewFlag(window, mask); }

bool ComparisonOn() { return ncEngine.compareDisplay != 0; }
void SetComparison(bool on) { ncEngine.compareDisplay = on ? 1 : 0; }
void CompareWithDesign(bool off) { ::CompareWithDesign(off); }

bool RequireSelection(bool solidsOnly) { return ::RequireSelection(solidsOnly); }

void PickSolids(ViewGraphicsContext* window, int x, int y, int action) { ::PickSolids(window, x, y, action); }
void RubberBandSelect(ViewGraphicsContext* window, int x, int y, int action) {
  ::RubberBandSelect(window, x, y, action);
}
void DragPanWindow(ViewGraphicsContext* window, int x, int y, int action) { ::DragPanWindow(window, x, y, action); }
void DragZoomWindow(ViewGraphicsContext* window, int x, int y, int action) { ::DragZoomWindow(window, x, y, action); }
void BoxZoomWindow(ViewGraphicsContext* window, int x, int y, int action) { ::BoxZoomWindow(window, x, y, action); }
// The shell's virtual trackball comes with the zoom window; the engine's
// mouse turn stands in for it.
void TrackballRotate(ViewGraphicsContext* window, int x, int y, int action) {
  ::DragRotateWindow(window, x, y, action);
}
void SelectZoomPath(ViewGraphicsContext* window, int x, int y, int action) { ::SelectZoomPath(window, x, y, action); }
void ImageZoomBox(ViewGraphicsContext*, int, int, int) {}
void ViewMouseTool(ViewGraphicsContext*, int, int, int) {}
void RotateSolidImage(ViewGraphicsContext*, int, int, int) {}
void MoveLightSource(ViewGraphicsContext*, int, int, int) {}

}  // namespace view_engine
