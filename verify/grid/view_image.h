// How the grid build and the cuts write a view's image: the pixel layout
// and the calls of the floor that draws the views, which the lower floors
// are handed rather than call. A pixel row holds one pixel per cell.
#pragma once

#include <cstdint>

struct Dexblock;
struct ViewGraphicsContext;

struct NcViewImage {
  int pixelBytes = 1;  // bytes of one pixel: 3 in true colour, else 1
  std::uint16_t backgroundCode = 0;
  // Stores the background into columns c0..c1 of a pixel row.
  void (*fillBackground)(std::uint8_t* row, int c0, int c1) = nullptr;
  // Stores the cells c0..c1 of a row, shaded as the view shows them, from
  // `pixels` on.
  void (*shadeCellRow)(const ViewGraphicsContext* window, int row, int c0, int c1, std::uint8_t* pixels) = nullptr;
  // Readies the view's shading for codes of single cells (the section
  // plane of a sectioned view).
  void (*prepareShading)(const ViewGraphicsContext* window) = nullptr;
  // The code the view shows for cell (column, row) holding `chain`, as its
  // display options shade it, with the depth at which the cell shows it in
  // *depth: the section's in the section display, else the first segment's
  // near depth; below every depth where the cell shows nothing.
  std::uint16_t (*cellCode)(const ViewGraphicsContext* window, const Dexblock* chain, int column, int row,
                            float* depth) = nullptr;
  // Writes n pixels from `data` to the view's image at column x of row y.
  void (*writeRow)(ViewGraphicsContext* window, int n, const std::uint8_t* data, int x, int y) = nullptr;
};
