// Each verification view's dexel grid: one chain of segments per image
// pixel, built by scan-converting the faceted solids of the solids list
// through the view's transform. Stock becomes class-1 material, fixtures
// class 2; the design part stays out.
#pragma once

struct ViewGraphicsContext;

// Builds the grid of every view on the window list, in list order. False,
// with "Out of memory" reported, as soon as one view fails.
bool BuildDexelGrids();
// Builds one view's grid from the solids list into its (empty) cells and
// draws the view's image row by row.
bool BuildWindowDexelGrid(ViewGraphicsContext* window);
