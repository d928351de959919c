#include "verify/grid/flip_stock.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "graphics/graphics_context.h"
#include "verify/playback/playback_recorder.h"
#include "verify/view/view_images.h"

namespace {

// Reverses the chain and turns each segment inside out: the far face
// becomes the near face. Each tag keeps its own flags and takes the
// motion of the face it now stands for.
Dexblock* MirrorChain(Dexblock* chain) {
  Dexblock* mirrored = nullptr;
  while (chain != nullptr) {
    Dexblock* next = chain->next;
    const float nearDepth = chain->nearDepth;
    chain->nearDepth = -chain->farDepth;
    chain->farDepth = -nearDepth;
    std::swap(chain->nearCode, chain->farCode);
    const std::uint32_t nearTag = chain->nearTag, farTag = chain->farTag;
    chain->nearTag = (nearTag & kDexTagFlagMask) | (farTag & ~kDexTagFlagMask);
    chain->farTag = (farTag & kDexTagFlagMask) | (nearTag & ~kDexTagFlagMask);
    chain->next = mirrored;
    mirrored = chain;
    chain = next;
  }
  return mirrored;
}

// Column c moves to width - c; column 0 has no mirror in the row and is
// left where it is.
void MirrorRow(ViewGraphicsContext* window, int row, std::vector<Dexblock*>& line) {
  const int width = window->gridWidth;
  DexLink* cells = window->cells.data() + static_cast<std::size_t>(row) * width;
  std::copy(cells, cells + width, line.begin());
  for (int column = 1; column < width; ++column) cells[width - column] = MirrorChain(line[column]);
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
    std::vector<Dexblock*> line(width);
    for (int row = std::max<int>(extent[2], 0); row <= std::min<int>(extent[3], height - 1); ++row)
      MirrorRow(window, row, line);
  }
  CurrentGraphicsContext = nullptr;
  DrawStockImage(window, false, false, true, 0, 0, 0, 0);
  if (ncEngine.recording) WritePlaybackStep(true);
  SetWaitCursor(false);
}
