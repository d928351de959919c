/*
 * Brings the views' images up to date after a change by re-shading part of each window on the view
 * list. One routine covers the cells under the tool, from its table of first and last columns per
 * row; the other covers each window's dirty rectangle. Both widen the area a little and leave the
 * drawing to NcShadeCellRect.
 */
#include <algorithm>
#include <climits>

#include "engine/engine_state.h"
#include "graphics/graphics_context.h"
#include "verify/view/cell_shading.h"
#include "verify/view/view_images.h"

void BlitDexelImage() {
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next) {
    const int tableRows = static_cast<int>(std::min(window->toolFirstColumn.size(), window->toolLastColumn.size()));
    const int r0 = std::max(window->toolFirstRow - 1, 0);
    // The column tables may be shorter than the grid, so their size also bounds the rows read
    // below.
    const int r1 = std::min({window->toolLastRow + 2, window->gridHeight - 1, tableRows - 1});
    int c0 = INT_MAX, c1 = INT_MIN;
    for (int row = r0; row <= r1; ++row) {
      c0 = std::min(c0, window->toolFirstColumn[row]);
      c1 = std::max(c1, window->toolLastColumn[row]);
    }
    // Still INT_MAX and INT_MIN when no row was read, which skips the window before the margins
    // are added.
    if (c1 < c0) continue;
    if (!NcShadeCellRect(window, c0 - 1, c1 + 1, r0, r1)) return;
  }
}

void ShadeChangedRects() {
  for (ViewGraphicsContext* window = ncEngine.viewList; window != nullptr; window = window->next) {
    const std::int16_t* rect = window->dirtyRect;
    // The rectangle holds first column, last column, first row, last row. A change in column 10
    // alone is re-shaded as 8..12.
    const int c0 = std::max(rect[0] - 2, 0), c1 = std::min(rect[1] + 2, window->gridWidth - 1);
    const int r0 = std::max(rect[2] - 2, 0), r1 = std::min(rect[3] + 2, window->gridHeight - 1);
    if (r1 > r0 && c1 > c0) NcShadeCellRect(window, c0, c1, r0, r1);
  }
}
