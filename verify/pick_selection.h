// Selection of solids picked in the graphics windows.
#pragma once

// Redraws the selected solids in every window: mode 1 highlighted, 2 in the
// colours of their solid types and then deselected, 3 erased.
void HighlightSelection(int mode);
