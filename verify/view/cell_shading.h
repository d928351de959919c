// The colour codes that a view's cells show and their transfer into the
// view's image: one pixel per cell, rows counted from the bottom.
#pragma once

#include <cstdint>

struct Dexblock;
struct ViewGraphicsContext;

// Shade 9 of the fixed colours.
std::uint16_t NcBackgroundCode();
// The code a cell shows: its first segment's near code, or the background.
std::uint16_t NcVisibleCellCode(const Dexblock* cell);
// Bytes of one pixel of the view images: 3 in true colour, else 1.
int NcPixelBytes();
// Stores the background into columns c0..c1 of a pixel row.
void NcFillBackground(std::uint8_t* row, int c0, int c1);

// The code cell (column, row) holding `chain` shows under the window's
// display options, and in *depth the depth at which it shows it: the
// section's in the section display, else the chain's first near depth;
// -infinity where the cell shows no material.
std::uint16_t NcShownCellCode(const ViewGraphicsContext* window, const Dexblock* chain, int column, int row,
                              float* depth);
// Readies the shading of single cells of the window: the section plane of
// a sectioned window.
void NcPrepareCellShading(const ViewGraphicsContext* window);

// Stores the codes of columns c0..c1 of a row, shaded as the window's
// display options want them, as pixels from `pixels` on (column c0 at its
// start).
void NcShadeCellRow(const ViewGraphicsContext* window, int row, int c0, int c1,
                    std::uint8_t* pixels);
// Re-shades the cells c0..c1 x r0..r1 (clipped to the grid) into the
// window's image. False, with "Out of memory" reported, when the row buffer
// could not be had.
bool NcShadeCellRect(ViewGraphicsContext* window, int c0, int c1, int r0, int r1);
