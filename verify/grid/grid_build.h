// A view's dexel grid: one chain of segments per image pixel, built by
// scan-converting the faceted solids of a solids list through the view's
// transform. Stock becomes class-1 material, fixtures class 2; the design
// part stays out, unless the comparison display merges it into the chains.
#pragma once

#include <cstdint>

#include "verify/grid/view_image.h"

class DexCell;
struct pslist;
struct ViewGraphicsContext;

// What a build works from: the solids, the colour layout of the images,
// and the calls of the view floor that shade and show them, which the grid
// may not call itself.
struct NcGridBuildContext {
  pslist* solids = nullptr;
  bool compareDisplay = false;  // the design part goes into the stock chains
  bool zoomPass = false;        // the zoom draws the zoomed views' images itself
  bool cellsOnly = false;       // the grid is no view's: its cells are filled, no image is drawn
  bool fixturesOnly = false;    // the stock stays out of the grid
  NcViewImage image;  // the pixel layout and the shading of a row
  // Merges a design span into a cell's chain. False when no segment was to
  // be had.
  bool (*insertCompareSpan)(const ViewGraphicsContext* window, DexCell* cell, float nearDepth,
                            float farDepth, int nearShade, int farShade) = nullptr;
  // Renders the whole view from its grid (the tool too when `withTool`)
  // and puts it on the screen.
  void (*drawImage)(ViewGraphicsContext* window, bool withTool) = nullptr;
  // Puts the view's image on the screen as it stands.
  void (*showImage)(ViewGraphicsContext* window) = nullptr;
};

// Builds the grid of every view of the list, in list order, with its
// bounds of the material. False, with "Out of memory" reported, as soon as
// one view fails.
bool NcBuildDexelGrids(const NcGridBuildContext& context, ViewGraphicsContext* views);
// Builds one view's grid into its (empty) cells and draws the view's image
// row by row.
bool NcBuildWindowDexelGrid(const NcGridBuildContext& context, ViewGraphicsContext* window);
// Builds a grid that is no view's into its (empty) cells with its bounds of
// the material, drawing nothing (the context's cellsOnly is taken as set).
// False when memory ran out.
bool NcBuildGridCells(const NcGridBuildContext& context, ViewGraphicsContext* grid);
