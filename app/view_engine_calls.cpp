#include "app/view_engine_calls.h"

#include <algorithm>

#include "app/graphics_context.h"
#include "app/matrix_stack.h"
#include "resources/string_table.h"
#include "verify/engine_state.h"
#include "verify/host_services.h"
#include "verify/solids_fit.h"
#include "verify/solids_list.h"
#include "verify/view_images.h"

namespace view_engine {

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Turns about z (tenths of a degree) act first, then the tilt about x.
void PlaceView(ViewGraphicsContext* window, std::int16_t turn, std::int16_t tilt) {
  std::copy(kIdentity, kIdentity + 16, window->viewMatrix);
  if (tilt != 0) RotateMatrixAxis(window->viewMatrix, tilt, 'x');
  if (turn != 0) RotateMatrixAxis(window->viewMatrix, turn, 'z');
  std::copy(window->viewMatrix, window->viewMatrix + 16, window->savedViewMatrix);
}

bool comparison = false;

bool AnySolidSelected() {
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    if (node->selected) return true;
  return false;
}

}  // namespace

void SetStandardView(char letter, ViewGraphicsContext* window) {
  switch (letter) {
    case 't': PlaceView(window, 0, 0); break;
    case 'u': PlaceView(window, 0, 1800); break;
    case 'f': PlaceView(window, 0, -900); break;
    case 'b': PlaceView(window, 1800, -900); break;
    case 'l': PlaceView(window, 900, -900); break;
    case 'r': PlaceView(window, -900, -900); break;
    case 'i': PlaceView(window, -450, -547); break;
    case 'j': PlaceView(window, 450, -547); break;
    case 'k': PlaceView(window, 1350, -547); break;
    case 'm': PlaceView(window, -1350, -547); break;
    default: break;
  }
}

void CenterWindowView(ViewGraphicsContext* window) {
  window->panX = window->panY = 0;
  window->savedPanX = window->savedPanY = 0;
}

void RefreshWindow(ViewGraphicsContext* window) {
  SetWaitCursor(true);
  SetupWindowDC(window, false);
  BlitWindow(window);
  SetWaitCursor(false);
}

void RefreshWindowDC(ViewGraphicsContext* window) {
  bool listed = false;
  for (const ViewGraphicsContext* held = ncEngine.viewList; held != nullptr; held = held->next) listed |= held == window;
  if (!listed) return;
  SetupWindowDC(window, false);
  // The setup view fits itself to its new size while its first display
  // word asks for it.
  if (ncEngine.engineMode != kNcModeSetup || window->displayWords[0] == 0) return;
  SolidsBoundingBox(window);
  SetupWindowDC(window, false);
}

void DrawSetupView(ViewGraphicsContext* window) {
  SetupWindowDC(window, false);
  BlitWindow(window);
}

void ShowAxes(ViewGraphicsContext* window, bool shown) {
  window->axesShown = shown ? 1 : 0;
  RefreshWindow(window);
}

void ToggleViewFlag(ViewGraphicsContext* window, unsigned mask) {
  window->viewFlags ^= mask;
  DrawStockImage(window, mask == kViewEnhanced, mask == kViewZoomed, window->toolDrawn != 0, 0, 0, 0, 0);
}

bool ComparisonOn() { return comparison; }
void SetComparison(bool on) { comparison = on; }
void CompareWithDesign(bool) {}

bool RequireSelection(bool solidsOnly) {
  const bool selected = AnySolidSelected() || (!solidsOnly && ncEngine.toolpathSelected != 0);
  SetStatusText(selected ? "" : LookupString(solidsOnly ? IDS_SELECT_SOLID_FIRST : IDS_SELECT_SOLID_OR_TOOLPATH));
  return selected;
}

void PickSolids(ViewGraphicsContext*, int, int, int) {}
void RubberBandSelect(ViewGraphicsContext*, int, int, int) {}
void DragPanWindow(ViewGraphicsContext*, int, int, int) {}
void DragZoomWindow(ViewGraphicsContext*, int, int, int) {}
void BoxZoomWindow(ViewGraphicsContext*, int, int, int) {}
void TrackballRotate(ViewGraphicsContext*, int, int, int) {}
void SelectZoomPath(ViewGraphicsContext*, int, int, int) {}
void ImageZoomBox(ViewGraphicsContext*, int, int, int) {}
void ViewMouseTool(ViewGraphicsContext*, int, int, int) {}
void RotateSolidImage(ViewGraphicsContext*, int, int, int) {}
void MoveLightSource(ViewGraphicsContext*, int, int, int) {}

}  // namespace view_engine
