// The colour code of a stock image pixel under a view's display options:
// plain, shaded from the neighbouring depths, lit from the view's light
// direction (with shadows), sectioned, or translucent.
#pragma once

#include <cstdint>

struct Dexblock;
struct ViewGraphicsContext;

struct NcShadeOptions {
  bool neighbourShading = false;
  bool section = false;
  bool lightShading = false;
  bool translucent = false;
};

// The options a view's render flags select: light shading and neighbour
// shading only in an unturned view, neighbour shading only without light.
NcShadeOptions NcViewShadeOptions(const ViewGraphicsContext* window);

// The code of cell (column, row) whose chain is `chain`.
std::uint16_t ComputeCellColor(const ViewGraphicsContext* window, const Dexblock* chain, int row,
                               int column, const NcShadeOptions& options);
// The cell's code with its shade averaged with a shade from the depth
// slopes to its eight neighbours.
std::uint16_t ShadeCell(const ViewGraphicsContext* window, int row, int column, bool section);
// The translucent shade of a cell: the shades of all its faces, each
// segment weighing a quarter of the one in front of it.
std::uint16_t ComputeBlendedShade(const ViewGraphicsContext* window, int column, int row,
                                  const Dexblock* chain);
