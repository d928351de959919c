// The section display: a plane in image coordinates (column, row, depth)
// that cuts the stock. Material on the side where the plane value
// nx c + ny r + nz z + d is negative is kept.
#pragma once

#include <cstdint>

struct Dexblock;

struct NcImageSection {
  float normal[3] = {0, 0, 1};
  float point[3] = {0, 0, 0};
  float d = 0;  // -(normal . point)
};

// The plane of the sectioned render in progress.
extern NcImageSection ncImageSection;

// The section plane as set for the views, in model coordinates.
struct NcSectionPlane {
  float point[3] = {0, 0, 0};
  float normal[3] = {0, 0, 1};
};
extern NcSectionPlane ncSectionPlane;

// Sets the image-space plane through a point with a normal.
void NcSetImageSection(const float normal[3], const float point[3]);

// The code of the first material of the cell the plane leaves (the section
// face code where the plane passes through a segment), with its depth in
// *clippedDepth; the background code when nothing is left.
std::uint16_t ClipCellToSection(int column, int row, const Dexblock* chain, float* clippedDepth);

// One segment of cell (column, row) clipped by the plane: false when the
// plane hides it, else its visible depths and codes.
bool SectionClipChain(int column, int row, const Dexblock* segment, float* nearDepth,
                      float* farDepth, std::uint16_t* nearCode, std::uint16_t* farCode);

// Class 14, shade 0: the face cut by the section plane.
std::uint16_t NcSectionFaceCode();
