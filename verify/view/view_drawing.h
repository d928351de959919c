// Drawing of the graphics windows: the wire frame of setup mode (solid
// outlines, toolpath lines, axes) and the redraw of every window.
#pragma once

struct SolidFace;
struct ViewGraphicsContext;

// Selection drawing modes of HighlightSelection.
inline constexpr int kNcSelectionHighlight = 1;
inline constexpr int kNcSelectionNormalColors = 2;
inline constexpr int kNcSelectionErase = 3;

// Redraws every window of the window list in its current mode.
void RedrawAllWindows();
// Setup mode: the background, the toolpath (unless `fast`), the outline of
// every solid (design parts left out when `fast`), the profile being
// entered and the axes, then the copy to the screen.
void DrawSetupView(ViewGraphicsContext* window, bool fast);
// Redraws the selected solids in every window: mode 1 highlighted, 2 in the
// colours of their solid types and then deselected, 3 erased, any other in
// the current pen.
void HighlightSelection(int mode);
// Every face loop of a solid as a closed polyline in the current pen.
void DrawSolidOutline(const SolidFace* faces);
// The toolpath in the current window through its current matrix: a line to
// each record, turned by the table rotations on the way.
void DrawToolpathLines();
// The origin axes (in setup mode) and the corner axes of a window.
void DrawAxes(ViewGraphicsContext* window);
// Whether a window is on the view list or the playback window list.
bool IsGraphicsWindow(const ViewGraphicsContext* window);
