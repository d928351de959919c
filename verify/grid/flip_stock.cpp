#include "verify/grid/flip_stock.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "graphics/graphics_context.h"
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

// Column c moves to width - c; column 0 has no mirror in the row and is
// left where it is.
void MirrorRow(ViewGraphicsContext* window, int row, std::vector<Dexblock*>& chain) {
  const int width = window->gridWidth;
  DexCell* cells = window->cells.data() + static_cast<std::size_t>(row) * width;
  for (int column = 1; column < width; ++column) MirrorChain(cells[column], chain);
  if (width > 1) std::reverse(cells + 1, cells + width);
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
  MakeCurrentWindow(window);
  window->flippedView = window->flippedView != 0 ? 0 : 1;
  // The swapped tables miss the segments behind the first that come to the front.
  window->materialBounded = 0;
  const int width = window->gridWidth, height = window->gridHeight;
  std::int16_t* extent = window->viewRect;
  if (window->cells.size() == static_cast<std::size_t>(width) * height && extent[0] <= extent[1]) {
    const std::int16_t minColumn = extent[0];
    extent[0] = static_cast<std::int16_t>(std::max(width - extent[1], 1));
    extent[1] = static_cast<std::int16_t>(std::min(width - minColumn, width - 1));
    std::vector<Dexblock*> chain;
    for (int row = std::max<int>(extent[2], 0); row <= std::min<int>(extent[3], height - 1); ++row)
      MirrorRow(window, row, chain);
  }
  CurrentGraphicsContext = nullptr;
  const NcFloorEvents& above = NcFloorReports();
  above.gridChanged(window);
  above.viewsReplaced();
  SetWaitCursor(false);
}
