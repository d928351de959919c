// The per-row work of the sweep rasteriser: pairing the swept solids'
// front and back crossings in each cell into depth spans, removing the
// spans from the cell chains, and keeping the view's tool image.
#pragma once

#include <cstdint>

#include "verify/grid/row_buckets.h"

struct ViewGraphicsContext;

// One rasteriser pass over one view.
struct NcSweepPass {
  ViewGraphicsContext* window = nullptr;
  bool cutMaterial = true;   // false: draw the tool image only
  bool drawImage = false;    // pixels of the swept rows go to the image
  bool rapid = false;        // the motion being cut is a rapid move
  std::uint32_t motionNumber = 0;
  std::int32_t firstToolRow = -1;  // rows of the tool image drawn by this pass
  std::int32_t lastToolRow = -1;
};

// Cuts the columns minColumn..maxColumn (within 1..width - 1) of one row
// with the crossings of the column buckets; firstColumn and lastColumn
// receive the columns changed (-1 when none). False when a segment could
// not be allocated; the buckets are released either way.
bool CutSpanRow(NcSweepPass& pass, int row, int minColumn, int maxColumn,
                NcColumnBuckets& buckets, int& firstColumn, int& lastColumn,
                std::uint8_t* pixels);

// Records the row as part of the new tool image and re-shades the columns
// of the row's old tool image that the new one (firstColumn..lastColumn)
// no longer covers; writes the row while the tool image pass is on.
void RestoreToolImageRow(NcSweepPass& pass, int row, int firstColumn, int lastColumn,
                         std::uint8_t* pixels);
// Re-shades the old tool image of rows firstRow..lastRow from the grid.
void RestoreToolImageRows(ViewGraphicsContext* window, int firstRow, int lastRow,
                          std::uint8_t* pixels);
