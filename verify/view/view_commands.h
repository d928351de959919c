// Commands of the View, Simulate and File menus on the graphics windows:
// the CL range filter, the axes, re-rendering a window in its display
// modes, the drawing extents, the pick mode and the WIP overwrite check.
#pragma once

#include <cstdint>

struct ViewGraphicsContext;

// The motions whose CL ID lies in the CL range dialog's range (low
// exclusive, high inclusive; 0 or unset for no limit) become the active
// ones; the count is shown.
void ReportActiveMotions();
// Shows or hides a window's axes and redraws it when that changes.
void ShowAxes(ViewGraphicsContext* window, bool on);
// Renders a window again in full unless it shows the plain display.
void RefreshWindow(ViewGraphicsContext* window, bool full);
// Consumes the one-shot display flags (neighbour shading, zoomed window,
// the turned views, moved light; the section display unless `full`) and
// renders the whole window, the tool drawn again when shown.
void RenderWindowModes(ViewGraphicsContext* window, bool full);
// Every window's drawing extents: the display's size when `full`, else the
// window's own.
void SetWindowExtents(bool full);
void SetPickMode(ViewGraphicsContext* window, std::int16_t mode);
