// Placing the model in a view: the standard views, the mouse drags that
// turn, zoom and pan a view, and the box zoom. Mouse positions are window
// pixels with rows counted from the top; actions are kNcMouseDown, Move
// and Up (rubber_band.h).
#pragma once

struct ViewGraphicsContext;

// Turns the view to a standard view by its letter ('f' front, 'b' back,
// 't' top, 'u' bottom, 'l' left, 'r' right, 'L' and 'R' the sides turned
// up, 'i', 'j', 'k', 'm' the four isometric views); the saved view matrix
// takes it too. An unknown letter changes nothing.
void SetStandardView(char letter, ViewGraphicsContext* window);
// Centres the model: the pan and its saved copy become 0.
void CenterWindowView(ViewGraphicsContext* window);

// Turns the view with the mouse: 4 tenths of a degree per pixel, vertical
// moves about the screen x axis, horizontal ones about y.
void DragRotateWindow(ViewGraphicsContext* window, int x, int y, int action);
// Scales the view by 1.01 per two pixels of vertical movement.
void DragZoomWindow(ViewGraphicsContext* window, int x, int y, int action);
// Moves the view with the mouse.
void DragPanWindow(ViewGraphicsContext* window, int x, int y, int action);
// Zooms the view onto a rubber-band box; a box narrower than twice the pick
// radius is refused with "Box is too small".
void BoxZoomWindow(ViewGraphicsContext* window, int x, int y, int action);
