// Where a view puts the model on its image: the drawing matrix of a view
// and the colours the wire-frame drawing uses.
#pragma once

#include <cstdint>

struct ViewGraphicsContext;

// Makes the view current and replaces its current matrix by the view's
// drawing matrix: the cell scale, the view matrix, the move to the window
// centre less the pan and the orthographic pixel projection; with
// `withFlip` in a flipped view also the half turn about the image y axis
// round the window centre.
void LoadViewDrawingMatrix(ViewGraphicsContext* window, bool withFlip);

// The pixel (column, row from the bottom) of a model point in a view,
// truncated toward zero, without the flip.
void ViewPixelOf(const ViewGraphicsContext* window, const float point[3], int* column, int* row);

// The colour value of a shade of a colour slot in the current colour map.
std::uint32_t NcCodeColor(int shade, int slot);
// Sets the pen of the current window to a shade of a colour slot.
void SetPenCode(int shade, int slot);

// The colour slot of fixture outlines.
inline constexpr int kNcFixtureSlot = 2;

// Shades of the fixed colour slot that the drawing uses.
inline constexpr int kNcFixedSlot = 14;
inline constexpr int kNcShadeSectionFace = 0;
inline constexpr int kNcShadeToolFrame = 1;
inline constexpr int kNcShadeStockOutline = 3;
inline constexpr int kNcShadeHighlight = 4;
inline constexpr int kNcShadeOtherOutline = 5;
inline constexpr int kNcShadeAxes = 6;
inline constexpr int kNcShadeBackground = 9;
