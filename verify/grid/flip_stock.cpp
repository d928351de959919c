#include "verify/grid/flip_stock.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/grid/floor_events.h"

namespace {

// Turns each segment inside out, the far face becoming the near face, and
// reverses the chain's order by swapping the segments' contents, so that
// the first stays in the cell. Each tag keeps its own flags and takes the
// motion of the face it now stands for.
void MirrorChain(DexCell& cell, std::vector<Dexblock*>& chain) {
  chain.clear();
  for (Dexblock* segment = cell; segment != nullptr; segment = segment->next) {
    const float nearDepth = segment->nearDepth;
    segment->nearDepth = -segment->farDepth;
    segment->farDepth = -nearDepth;
    std::swap(segment->nearCode, segment->farCode);
    const std::uint32_t nearTag = segment->nearTag, farTag = segment->farTag;
    segment->nearTag = (nearTag & kDexTagFlagMask) | (farTag & ~kDexTagFlagMask);
    segment->farTag = (farTag & kDexTagFlagMask) | (nearTag & ~kDexTagFlagMask);
    chain.push_back(segment);
  }
  for (std::size_t i = 0, j = chain.size(); i + 1 < j; ++i, --j) {
    std::swap(*chain[i], *chain[j - 1]);
    std::swap(chain[i]->next, chain[j - 1]->next);
  }
}

// The columns of a row that a flip mirrors (column 0 has no mirror);
// last below first when the row keeps none.
void MirroredColumns(const DexRows& cells, int row, int& first, int& last) {
  first = std::max(cells.FirstKept(row), 1);
  last = cells.LastKept(row);
}

// Makes each row keep the mirrors of the columns it keeps, before any row
// is mirrored, so that running out of memory leaves the grid as it was.
bool KeepMirrors(ViewGraphicsContext* window, int firstRow, int lastRow) {
  const int width = window->gridWidth;
  for (int row = firstRow; row <= lastRow; ++row) {
    int first, last;
    MirroredColumns(window->cells, row, first, last);
    if (last >= first && !window->cells.Keep(row, width - last, width - first)) return false;
  }
  return true;
}

// Column c moves to width - c; column 0 is left where it is. The row keeps
// the mirrors of its columns (KeepMirrors), so its mirrored columns form a
// range that mirrors onto itself.
void MirrorRow(ViewGraphicsContext* window, int row, std::vector<Dexblock*>& chain) {
  DexRows& cells = window->cells;
  int first, last;
  MirroredColumns(cells, row, first, last);
  for (int column = first; column <= last; ++column) MirrorChain(*cells.Kept(column, row), chain);
  for (int column = first, mirror = last; column < mirror; ++column, --mirror)
    std::swap(*cells.Kept(column, row), *cells.Kept(mirror, row));
  if (row < static_cast<int>(std::min(window->rowFarDepth.size(), window->rowNearDepth.size()))) {
    const float leastFar = window->rowFarDepth[row];
    window->rowFarDepth[row] = -window->rowNearDepth[row];
    window->rowNearDepth[row] = -leastFar;
  }
}

}  // namespace

void FlipStock(ViewGraphicsContext* window) {
  if (window == nullptr) return;
  SetWaitCursor(true);
  const int width = window->gridWidth, height = window->gridHeight;
  std::int16_t* extent = window->viewRect;
  const bool sized = window->cells.size() == static_cast<std::size_t>(width) * height;
  const int firstRow = std::max<int>(extent[2], 0), lastRow = std::min<int>(extent[3], height - 1);
  if (sized && extent[0] <= extent[1] && !KeepMirrors(window, firstRow, lastRow)) {
    ReportMessage(NcText(IDS_OUT_OF_MEMORY));
    SetWaitCursor(false);
    return;
  }
  MakeCurrentWindow(window);
  window->flippedView = window->flippedView != 0 ? 0 : 1;
  // The swapped tables miss the segments behind the first that come to the front.
  window->materialBounded = 0;
  if (sized && extent[0] <= extent[1]) {
    const std::int16_t minColumn = extent[0];
    extent[0] = static_cast<std::int16_t>(std::max(width - extent[1], 1));
    extent[1] = static_cast<std::int16_t>(std::min(width - minColumn, width - 1));
    std::vector<Dexblock*> chain;
    for (int row = firstRow; row <= lastRow; ++row) MirrorRow(window, row, chain);
  }
  CurrentGraphicsContext = nullptr;
  const NcFloorEvents& above = NcFloorReports();
  above.gridChanged(window);
  above.viewsReplaced();
  SetWaitCursor(false);
}
