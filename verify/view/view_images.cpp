/*
 * Keeps each window's bitmap and cell grid at its client size and brings the stock image to the
 * screen. SetupWindowDC creates or resizes both and draws for the engine's mode;
 * DestroyWindowContext takes them down again. DrawStockImage and RedrawStockRect share
 * RenderStockRect, which renders into the bitmap and reports which rectangle still has to be
 * copied. The copy then goes through BlitWindow or BlitWindowRect.
 */
#include "verify/view/view_images.h"

#include <algorithm>
#include <cmath>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/node_pools.h"
#include "engine/solids_list.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "graphics/pixel_image.h"
#include "graphics/pixel_transfer.h"
#include "verify/grid/dexel_segments.h"
#include "verify/grid/floor_events.h"
#include "verify/view/cell_shading.h"
#include "verify/view/image_drags.h"
#include "verify/view/section_plane.h"
#include "verify/view/tool_display.h"
#include "verify/view/turned_views.h"
#include "verify/view/view_drawing.h"

namespace {

// A start or end of a rendered range, clamped as the renderer wants it.
int ClampStart(int start, int size) { return start < 1 || start >= size ? 0 : start; }
// An end below 1 becomes whatever the caller asks for: column 0, but the last row for rows. In a
// view 480 rows high, a bottom of 0 therefore gives 479 and the full height.
int ClampEnd(int end, int size, int endBelowOne) {
  if (end >= size) return size - 1;
  return end < 1 ? endBelowOne : end;
}

// Guards against a grid that is empty or does not match the window's dimensions, which the
// renderers would index wrongly.
bool HasGrid(const ViewGraphicsContext* window) {
  return !window->cells.empty() &&
         window->cells.size() == static_cast<std::size_t>(window->gridWidth) * window->gridHeight;
}

// The tool image is drawn over the plain display only.
bool ShowsToolImage(const ViewGraphicsContext* window) {
  const std::int16_t mode = ncEngine.engineMode;
  return window->toolShown && !CurrentColorMap.twoTone &&
         (window->viewFlags & (kViewTiltedX | kViewTiltedY | kViewLightMoved)) == 0 && mode != 3 &&
         mode != 5 && mode != 7;
}

}  // namespace

void FreeDexelGridCells(ViewGraphicsContext* window) {
  // Both callers do this before SizeViewGrid, while the cells still hold their segments.
  for (DexCell& cell : window->cells) DexFreeCell(&cell);
}

void SetupWindowDC(ViewGraphicsContext* window, bool fast) {
  if (window == nullptr || window->window == nullptr) {
    DebugMessage("Geometry window is NULL");
    return;
  }
  // The lower limit of 1 keeps a window with no client area from asking for an empty bitmap and
  // grid.
  const int width = std::clamp(window->window->ClientWidth(), 1, kMaxGridColumns);
  const int height = std::clamp(window->window->ClientHeight(), 1, kMaxGridRows);
  if (window->memoryContext == nullptr) {
    window->memoryContext = CreateMemoryContext();
    window->bitmap = CreateWindowBitmap(window, width, height);
    // The bitmap the context held at first is remembered, so that a later resize does not delete
    // it.
    window->previousBitmap = SelectBitmap(window->memoryContext, window->bitmap);
    SizeViewGrid(window, width, height);
  } else if (width != window->gridWidth || height != window->gridHeight) {
    NcImage* old = window->bitmap;
    window->bitmap = CreateWindowBitmap(window, width, height);
    // The new bitmap is selected before the old one is deleted, so the context never refers to a
    // freed image.
    SelectBitmap(window->memoryContext, window->bitmap);
    if (old != window->previousBitmap) delete old;
    FreeDexelGridCells(window);
    SizeViewGrid(window, width, height);
  }
  // The viewport and projection calls name no window, so this one has to be current first.
  MakeCurrentWindow(window);
  Viewport(0, width - 1, 0, height - 1);
  SetOrtho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1e30f, 1e30f);
  if (window->newWindow && ncEngine.engineMode == kNcModeSetup) {
    window->dirtyRect[0] = 0;
    window->dirtyRect[1] = static_cast<std::int16_t>(width - 1);
    window->dirtyRect[2] = 0;
    window->dirtyRect[3] = static_cast<std::int16_t>(height - 1);
  }
  if (ncEngine.engineMode == kNcModeSetup) {
    SetWaitCursor(true);
    DrawSetupView(window, fast);
    SetWaitCursor(false);
  } else if (ncEngine.engineMode != kNcModePlayback) {
    DrawStockImage(window, false, false, window->toolShown != 0, 0, 0, 0, 0);
  }
  window->newWindow = 0;
}

void DestroyWindowContext(ViewGraphicsContext* window) {
  if (window == nullptr) return;
  // The link is a pointer to the pointer that leads to the window, so removing the head needs no
  // special case. The search of a list stops at the first match.
  for (ViewGraphicsContext** list : {&ncEngine.viewList, &ncEngine.zoomList, &ncEngine.playList})
    for (ViewGraphicsContext** link = list; *link != nullptr; link = &(*link)->next)
      if (*link == window) {
        *link = window->next;
        break;
      }
  // Cleared after all three lists are searched, because each removal reads it.
  window->next = nullptr;
  // Called while the cells still exist; they are freed on the next line.
  NcFloorReports().viewClosing(window);
  FreeDexelGridCells(window);
  SizeViewGrid(window, 0, 0);
  window->rowBuffer.clear();
  window->playbackImage.clear();
  FreeWindowBitmap(window);
  if (CurrentGraphicsContext == window) CurrentGraphicsContext = nullptr;
}

namespace {

struct RenderedRect {
  // An empty result, with this false, means that nothing was rendered or that the image has
  // already been shown.
  bool copyPending;  // the rectangle below was rendered and is still to be copied
  int c0, c1, r0, r1;
};

// Renders the stock image of a rectangle (with right 0 the whole view) from
// the grid, the axes over it and, when full, the tool image. A tilted or
// zoomed view is drawn and shown whole instead.
RenderedRect RenderStockRect(ViewGraphicsContext* window, bool full, int left, int right, int top, int bottom) {
  if (window == nullptr || !HasGrid(window)) return {};
  // Done ahead of the turned and zoomed branches, since the turned view also clips its segments by
  // the section.
  if (window->viewFlags & kViewSection) PrepareImageSection(window);
  if ((window->viewFlags & (kViewTiltedX | kViewTiltedY)) != 0) {
    if (NcDrawTurnedView(window)) BlitWindow(window);
    return {};
  }
  if (window->viewFlags & kViewZoomed) {
    NcDrawZoomedView(window);
    return {};
  }
  const int width = window->gridWidth, height = window->gridHeight;
  int c0 = 0, c1 = width - 1, r0 = 0, r1 = height - 1;
  if (right != 0) {
    // With 500 columns, a right of 600 is cut to 499 and a left outside 1..499 becomes 0. Top and
    // bottom may come in either order.
    c0 = ClampStart(left, width);
    c1 = ClampEnd(right, width, 0);
    r0 = ClampStart(std::min(top, bottom), height);
    r1 = ClampEnd(std::max(top, bottom), height, height - 1);
  }
  if (!NcShadeCellRect(window, c0, c1, r0, r1)) return {};
  // Axes and tool are drawn over the shaded cells, so they must come after them.
  if (window->axesShown) DrawAxes(window);
  if (full && ShowsToolImage(window)) DrawToolInWindow(window);
  return {true, c0, c1, r0, r1};
}

}  // namespace

void DrawStockImage(ViewGraphicsContext* window, bool, bool, bool full, int left, int right, int top,
                    int bottom) {
  // The whole bitmap is copied even if a smaller rectangle was rendered.
  if (RenderStockRect(window, full, left, right, top, bottom).copyPending) BlitWindow(window);
}

void RedrawStockRect(ViewGraphicsContext* window, int left, int right, int top, int bottom) {
  // Passing full as false leaves the tool image out of a partial redraw.
  const RenderedRect r = RenderStockRect(window, false, left, right, top, bottom);
  if (r.copyPending) BlitWindowRect(window, r.c0, r.c1, r.r0, r.r1);
}

void BlitWindow(ViewGraphicsContext* window) {
  if (window == nullptr || window->window == nullptr || window->bitmap == nullptr) return;
  const NcImage& image = *window->bitmap;
  window->window->ShowImage(image, CurrentColorMap.Entries(), 0, 0, image.Width(), image.Height());
}

void BlitWindowRect(ViewGraphicsContext* window, int minColumn, int maxColumn, int minRow,
                    int maxRow) {
  if (window == nullptr || window->window == nullptr || window->bitmap == nullptr) return;
  if (maxColumn < minColumn || maxRow < minRow) return;
  // Moves the left edge down to a multiple of 4: columns 10 and 11 both become 8. The copy may be
  // a little wider than asked, never narrower on that side.
  if (minColumn > 0 && minColumn % 4 != 0) minColumn -= 4 - minColumn % 4;
  const NcImage& image = *window->bitmap;
  minColumn = std::max(minColumn, 0);
  minRow = std::max(minRow, 0);
  maxColumn = std::min(maxColumn, image.Width() - 1);
  maxRow = std::min(maxRow, image.Height() - 1);
  if (maxColumn < minColumn || maxRow < minRow) return;
  // Rows are flipped for the copy: in an image 480 high, rows 100 to 199 start at 280 and span
  // 100.
  window->window->ShowImage(image, CurrentColorMap.Entries(), minColumn, image.Height() - maxRow - 1,
                           maxColumn - minColumn + 1, maxRow - minRow + 1);
}

void DecomposeMatrix(const float matrix[16], float rotation[9], float translation[3],
                     float* scale) {
  // The translation sits in the fourth row. The scale is the length of the first row and is
  // applied to all three, so the matrix must scale evenly; a first row of 0, 2, 0 gives scale 2
  // and the rotation row 0, 1, 0. A zero scale yields a zero rotation instead of a division by
  // zero.
  for (int i = 0; i < 3; ++i) translation[i] = matrix[12 + i];
  *scale = std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1] + matrix[2] * matrix[2]);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      rotation[row * 3 + column] = *scale != 0.0f ? matrix[row * 4 + column] / *scale : 0.0f;
}

void ClearSolidsAndWindow() {
  FreeSolidsList();
  // The loop ends because DestroyWindowContext unlinks the head of the list. It also clears the
  // current context when that is the window, so none of the destroyed views stays current.
  while (ViewGraphicsContext* window = ncEngine.viewList) {
    MakeCurrentWindow(window);
    DestroyWindowContext(window);
  }
}
