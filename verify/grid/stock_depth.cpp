#include "verify/grid/stock_depth.h"

#include "engine/dexblock.h"
#include "graphics/graphics_context.h"
#include "verify/grid/dexel_segments.h"

namespace {

bool IsFixtureMaterial(const Dexblock& segment) {
  return DexIsFixture(segment) || DexCodeInClass(segment.nearCode, kDexClassFixture);
}

}  // namespace

double GridStockDepth(const ViewGraphicsContext* grid) {
  const std::size_t count = static_cast<std::size_t>(grid->gridWidth) * grid->gridHeight;
  double depth = 0;
  for (std::size_t i = 0; i < count && i < grid->cells.size(); ++i)
    for (const Dexblock* s = grid->cells[i]; s != nullptr; s = s->next)
      if (!IsFixtureMaterial(*s)) depth += s->nearDepth - s->farDepth;
  return depth;
}
