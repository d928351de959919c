// A verification view's image: its off-screen bitmap, the rendering of the
// image from the view's dexel grid, and the copies to the screen.
#pragma once

#include <cstdint>

struct ViewGraphicsContext;

// Creates or resizes the off-screen bitmap to the window's client size and
// renders the view from its grid. A resize empties the grid: its cells are
// indexed by the old size. `fast` is for the setup drawing.
void SetupWindowDC(ViewGraphicsContext* window, bool fast);
// Unlinks the view from the window list and frees its grid, row buffers
// and bitmap.
void DestroyWindowContext(ViewGraphicsContext* window);
// Releases the solids list, then destroys every window of the window list.
void ClearSolidsAndWindow();
// Returns every segment chain of the view's cells to the pool and empties
// the cells.
void FreeDexelGridCells(ViewGraphicsContext* window);

// Renders the stock image from the grid, for the rectangle of columns
// left..right and rows bottom..top, or, with right 0, the whole view
// cleared first. Then copies the view to the screen.
void DrawStockImage(ViewGraphicsContext* window, bool enhance, bool zoomed, bool full, int left,
                    int right, int top, int bottom);
// Renders the stock image of a rectangle (right above 0) as DrawStockImage
// does, the tool image left out, and copies only that rectangle to the
// screen (a tilted or zoomed view is drawn and copied whole).
void RedrawStockRect(ViewGraphicsContext* window, int left, int right, int top, int bottom);
// Copies the whole bitmap to the screen.
void BlitWindow(ViewGraphicsContext* window);
// Copies a rectangle of cells (rows from the bottom) to the screen; its
// left edge moves left as the screen copy wants it.
void BlitWindowRect(ViewGraphicsContext* window, int minColumn, int maxColumn, int minRow,
                    int maxRow);
// Re-shades, in every view, the rows of the last tool image (widened by a
// row below and two above, and a column on both sides) from the grid.
void BlitDexelImage();
// Re-shades every view's dirty rectangle, widened by 2, into its image.
void ShadeChangedRects();

// Splits a matrix into its translation (last row), its scale (length of
// the first row) and its 3 x 3 part divided by the scale (zero for a zero
// scale).
void DecomposeMatrix(const float matrix[16], float rotation[9], float translation[3],
                     float* scale);
