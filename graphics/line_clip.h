// Clipping of a screen segment to the drawing viewport.
#pragma once

// Clips the segment to 0 <= x <= width - 1, 0 <= y <= height - 1 by
// outcodes. False (nothing to draw) when it lies wholly outside, when any
// coordinate is beyond +-1e9, and for an empty viewport. When only the
// second end is outside, the ends are swapped first, so the segment
// returned may run the other way.
bool ClipLine(int& x0, int& y0, int& x1, int& y1, int width, int height);
