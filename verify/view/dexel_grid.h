// The views' dexel grids built from the engine's solids list, shaded and
// shown as the views' display options want them.
#pragma once

struct ViewGraphicsContext;

// Builds the verdict model (unless the comparison display is on) and the
// grid of every view on the window list, in list order. False, with "Out
// of memory" reported, as soon as one fails.
bool BuildDexelGrids();
// Builds one view's grid from the solids list into its (empty) cells and
// draws the view's image row by row.
bool BuildWindowDexelGrid(ViewGraphicsContext* window);
