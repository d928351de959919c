#include "verify/view_drawing.h"

// The windows draw themselves through the view operations; with none of
// those in the build there is nothing to redraw.
void RedrawAllWindows() {}
