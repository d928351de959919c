// The zoom window of a view's image: a rectangle dragged over the image is
// stretched onto the whole window, keeping the window's proportions. Only
// the screen shows it; the next copy of the image takes it away.
#pragma once

struct ViewGraphicsContext;

// The drag (kNcMouseDown, Move, Up; rows from the top). A rectangle
// narrower or lower than twice "SelectRadius" is refused with "Box is too
// small". An open magnifier then shows the whole rectangle, magnified as
// much as its picture allows.
void ZoomWindowDrag(ViewGraphicsContext* view, int x, int y, int action);
// Stretches the image rectangle (left, top; rows from the top) of width by
// height pixels onto the view's window.
void ZoomBlit(ViewGraphicsContext* view, int left, int top, int width, int height);
