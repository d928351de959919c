/*
 * Turns grid cells into pixels of a view's image. NcShadeCellRect clips a rectangle to the grid,
 * has NcShadeCellRow colour it row by row into a temporary block, and copies that block into the
 * window. The row shader takes its colours from the comparison when that display is on, and
 * otherwise from the window's shade options. In a sectioned window single-cell shading relies on
 * the section plane, so NcPrepareCellShading comes first.
 */
#include "verify/view/cell_shading.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_image.h"
#include "graphics/pixel_transfer.h"
#include "resources/string_table.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/design_compare.h"
#include "verify/view/section_clip.h"
#include "verify/view/section_plane.h"
#include "verify/view/stock_shading.h"

namespace {

constexpr int kBackgroundShade = 9;

}  // namespace

std::uint16_t NcBackgroundCode() { return DexCode(kBackgroundShade, kFixedColorSlot); }

std::uint16_t NcVisibleCellCode(const Dexblock* cell) {
  return cell != nullptr ? cell->nearCode : NcBackgroundCode();
}

int NcPixelBytes() { return CurrentColorMap.trueColor ? 3 : 1; }

void NcFillBackground(std::uint8_t* row, int c0, int c1) {
  const int bytes = NcPixelBytes();
  const std::uint16_t background = NcBackgroundCode();
  for (std::uint8_t* pixel = row + static_cast<std::size_t>(c0) * bytes; c0 <= c1; ++c0, pixel += bytes)
    StorePixelColor(pixel, background, 0);
}

std::uint16_t NcShownCellCode(const ViewGraphicsContext* window, const Dexblock* chain, int column, int row,
                              float* depth) {
  const NcShadeOptions options = NcViewShadeOptions(window);
  *depth = -std::numeric_limits<float>::infinity();
  if (chain != nullptr && !options.section) {
    *depth = chain->nearDepth;
  } else if (chain != nullptr) {
    float clipped;
    // A background code means that the section leaves nothing of the cell; depth then stays at
    // -infinity and the clipped value is not used.
    if (ClipCellToSection(column, row, chain, &clipped) != NcBackgroundCode()) *depth = clipped;
  }
  return ComputeCellColor(window, chain, row, column, options);
}

void NcPrepareCellShading(const ViewGraphicsContext* window) {
  if (window->viewFlags & kViewSection) PrepareImageSection(window);
}

void NcShadeCellRow(const ViewGraphicsContext* window, int row, int c0, int c1,
                    std::uint8_t* pixels) {
  if (ncEngine.compareDisplay) {
    // FillCellRow takes an exclusive end column, while c1 here is inclusive, hence the + 1.
    FillCellRow(window, row, c0, c1 + 1, pixels);
    return;
  }
  const int bytes = NcPixelBytes();
  const NcShadeOptions options = NcViewShadeOptions(window);
  for (int c = c0; c <= c1; ++c, pixels += bytes)
    StorePixelColor(pixels, ComputeCellColor(window, GridCell(window, c, row), row, c, options), 0);
}

bool NcShadeCellRect(ViewGraphicsContext* window, int c0, int c1, int r0, int r1) {
  c0 = std::max(c0, 0);
  r0 = std::max(r0, 0);
  c1 = std::min(c1, window->gridWidth - 1);
  r1 = std::min(r1, window->gridHeight - 1);
  // With nothing to shade the call still succeeds; false is kept for a failed allocation, so
  // callers may stop on it.
  if (c1 < c0 || r1 < r0 || window->cells.empty()) return true;
  const int columns = c1 - c0 + 1, rows = r1 - r0 + 1;
  // RowStride takes bits per pixel: 24 in true colour, else 8. Rows are placed by this stride and
  // not by columns times pixel bytes.
  const std::size_t stride = RowStride(columns, NcPixelBytes() * 8);
  std::vector<std::uint8_t> block;
  try {
    block.resize(stride * rows);
  } catch (const std::bad_alloc&) {
    ShowStatusText(NcText(IDS_OUT_OF_MEMORY));
    BeepIfEnabled();
    return false;
  }
  // Row r0, the lowest, goes to the start of the block and r1 to its end.
  for (int r = r0; r <= r1; ++r) NcShadeCellRow(window, r, c0, c1, block.data() + (r - r0) * stride);
  // CopyPixelBlock is given no window; it works on the current graphics context, which is
  // therefore switched for the copy and put back afterwards.
  ViewGraphicsContext* current = CurrentGraphicsContext;
  CurrentGraphicsContext = window;
  CopyPixelBlock(block.data(), columns, rows, c0, r1);
  CurrentGraphicsContext = current;
  return true;
}
