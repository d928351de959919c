// Stretching a rectangle of a view's image onto a screen window, as the
// zoom window and the magnifier show it: each target pixel takes the
// source pixel under it (no blending, so colour indexes stay valid).
#pragma once

class NcImage;
class NcScreenWindow;

// The rectangle of `source` at (left, top; rows from the top) of width by
// height pixels, clipped to the image, stretched over a target image of
// the target's size.
void StretchImageRect(const NcImage& source, int left, int top, int width, int height, NcImage& target);
// StretchImageRect onto the whole client area of a screen window, shown
// through the current colour map.
void ShowStretchedRect(const NcImage& source, int left, int top, int width, int height, NcScreenWindow& screen);
// The rectangle magnified a whole number of times (each source pixel
// becomes factor by factor pixels) onto the window, from its top-left
// corner; what passes the window's edges is left out.
void ShowMagnifiedRect(const NcImage& source, int left, int top, int width, int height, int factor,
                       NcScreenWindow& screen);
