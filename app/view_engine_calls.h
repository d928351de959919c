// The engine's view operations that the verification view calls, under
// the engine's names. Those the engine offers are passed on; those still
// to come are done here in the least way that keeps the view usable, and
// each is to be passed on once the engine has it.
#pragma once

struct ViewGraphicsContext;

namespace view_engine {

// Turns the view to a standard view: 'f', 'b', 'l', 'r', 't', 'u' and the
// isometric views 'i', 'j', 'k', 'm'.
void SetStandardView(char letter, ViewGraphicsContext* window);
// Clears the view's pan.
void CenterWindowView(ViewGraphicsContext* window);
// Re-renders the window in its display mode, in a wait cursor, dropping
// the one-shot display states (a tilt, a moved light, a zoom).
void RefreshWindow(ViewGraphicsContext* window);
// Makes the window's bitmap again at the window's size.
void RefreshWindowDC(ViewGraphicsContext* window);
// Draws the window in setup (wire-frame) mode.
void DrawSetupView(ViewGraphicsContext* window);
// Sets the axes switch and re-renders.
void ShowAxes(ViewGraphicsContext* window, bool shown);
// Toggles display flags and re-renders the stock image.
void ToggleViewFlag(ViewGraphicsContext* window, unsigned mask);
// The comparison display of the design part.
bool ComparisonOn();
void SetComparison(bool on);
void CompareWithDesign(bool off);
// Whether a solid (or, with solidsOnly false, the toolpath) is selected;
// when not, the status bar says what to select.
bool RequireSelection(bool solidsOnly);

// Mouse tools: action 1 press, 2 release, 3 move; client pixels.
void PickSolids(ViewGraphicsContext* window, int x, int y, int action);
void RubberBandSelect(ViewGraphicsContext* window, int x, int y, int action);
void DragPanWindow(ViewGraphicsContext* window, int x, int y, int action);
void DragZoomWindow(ViewGraphicsContext* window, int x, int y, int action);
void BoxZoomWindow(ViewGraphicsContext* window, int x, int y, int action);
void TrackballRotate(ViewGraphicsContext* window, int x, int y, int action);
void SelectZoomPath(ViewGraphicsContext* window, int x, int y, int action);
// The simulation-mode tools of the image: the image zoom box, the pick
// and measure tools, the solid-image rotation and the light drag.
void ImageZoomBox(ViewGraphicsContext* window, int x, int y, int action);
void ViewMouseTool(ViewGraphicsContext* window, int x, int y, int action);
void RotateSolidImage(ViewGraphicsContext* window, int x, int y, int action);
void MoveLightSource(ViewGraphicsContext* window, int x, int y, int action);

}  // namespace view_engine
