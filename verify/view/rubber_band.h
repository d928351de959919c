// The rubber-band rectangle that the box zoom, the accurate zoom and the
// motion selection drag across a view: drawn with the XOR pen on the view's
// image, so drawing it again erases it.
#pragma once

struct ViewGraphicsContext;

// Mouse phases of the drags.
inline constexpr int kNcMouseDown = 1;
inline constexpr int kNcMouseUp = 2;
inline constexpr int kNcMouseMove = 3;

// A box in pixels, rows counted from the bottom, left <= right and
// bottom <= top.
struct NcPixelBox {
  int left = 0, right = 0, bottom = 0, top = 0;
};

// Starts the band at a mouse position (rows from the top, as the mouse
// gives them) in a view: XOR pen, both corners there.
void BeginRubberBand(ViewGraphicsContext* window, int x, int y);
// Moves the band's free corner: the old rectangle is erased and the new
// one drawn. Nothing without a band or when the corner did not move.
void DragRubberBand(ViewGraphicsContext* window, int x, int y);
// Erases the band, restores the pen, and gives the box between the fixed
// corner and the release position. False when no band was active.
bool EndRubberBand(ViewGraphicsContext* window, int x, int y, NcPixelBox* box);
// No band is active.
void CancelRubberBand();
// The phases of a band that chooses motions: a press starts it (refused,
// with a report, in a zoomed view), a move drags it, a release ends it.
// True on a release that gives a box.
bool TrackMotionRubberBand(ViewGraphicsContext* window, int x, int y, int phase, NcPixelBox* box);
// Whether both sides of a box are at least twice the pick radius.
bool BoxLargeEnough(const NcPixelBox& box);
