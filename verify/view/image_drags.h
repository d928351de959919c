// The right-button drags of a view's image in simulation mode: tilt the
// image about the screen X or Y axis, move the light, magnify a region.
// While the button is held a small preview is drawn from the grid at a
// reduced resolution; the release renders the view with the new setting.
// Mouse actions are kNcMouseDown, Move and Up (rubber_band.h), positions
// client pixels with rows from the top.
#pragma once

struct ViewGraphicsContext;

// The preview's sampling step (cells a preview pixel), its size and its
// top-left corner in the window (rows from the top), centred.
struct NcPreviewSize {
  int step = 1;
  int width = 0, height = 0;
  int left = 0, top = 0;
};

extern NcPreviewSize ncPreview;

// The smallest step that brings the preview below "WindowRotateSize" (and
// below the view's own size, at least 10) in both directions.
void SetPreviewSize(const ViewGraphicsContext* view);
// An angle in degrees brought into (-180, 180].
float WrapTiltAngle(float degrees);

void DragTilt(ViewGraphicsContext* view, int x, int y, int action);
void DragLight(ViewGraphicsContext* view, int x, int y, int action);
void DragZoom(ViewGraphicsContext* view, int x, int y, int action);

// Forgets what the drags did to the view (the tilts and their angles, the
// moved light, the magnified region), so that the next run's image is
// drawn as its grid is cut. Draws nothing.
void ForgetImageDrags(ViewGraphicsContext* view);

// Renders a zoomed view: each cell from the zoom origin on shown as a
// square of zoom-factor pixels; outside the grid the background. False,
// with "Out of memory" reported, when no row buffer could be had.
bool NcDrawZoomedView(ViewGraphicsContext* view);
