// Drawing of the graphics windows.
#pragma once

// Redraws every window of the window list in its current mode.
void RedrawAllWindows();
