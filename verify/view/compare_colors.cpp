// The colours of the comparison display: what the eye meets first down a
// cell's chain, seen through the matched material in front of it, which
// lets half the light through at each piece.
#include <algorithm>

#include "engine/dexblock.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_transfer.h"
#include "verify/grid/dexel_segments.h"
#include "verify/view/cell_shading.h"
#include "verify/view/design_compare.h"

namespace {

constexpr int kCompareBackgroundShade = 9;

// The highest value of a shade field of the comparison layout.
int FieldTop() { return (1 << CurrentColorMap.twoToneShadeShift) - 1; }

std::uint16_t CellCompareCode(const Dexblock* chain) {
  // The highest shade of the stock's ramps, as the grid holds them.
  const int n = CurrentColorMap.shadeMask;
  double transparency = 1.0, matched = 0.0;
  for (const Dexblock* s = chain; s != nullptr; s = s->next) {
    if (DexIsFixture(*s) || DexCodeInClass(s->nearCode, kDexClassFixture)) continue;
    const double f = static_cast<double>(s->nearCode & n) / (2.0 * n);
    const std::uint32_t mark = s->nearTag & kDexMarkMask;
    if (mark == kDexMarkMatch) {
      matched += f * transparency * 0.5;
      transparency *= 0.5;
      continue;
    }
    const int kind = mark == kDexMarkDesign ? kCompareDesignOnly : kCompareStockOnly;
    return NcCompareCode(kind, static_cast<int>(f * transparency * n), static_cast<int>(n * matched));
  }
  if (transparency == 1.0) return NcCompareBackgroundCode();
  const double seen = std::clamp(matched + 0.5 * transparency, 0.0, 1.0);
  // The matched kind has one ramp of all its entries; a shade beyond it
  // would fall into the design-only colours.
  const int rampTop = (1 << CurrentColorMap.twoToneSlotShift) - 1;
  const int shade = std::min(static_cast<int>(n * n * seen), rampTop);
  return static_cast<std::uint16_t>((kCompareMatched << CurrentColorMap.twoToneSlotShift) | shade);
}

}  // namespace

std::uint16_t NcCompareCode(int kind, int segmentShade, int matchShade) {
  const ColorMap& map = CurrentColorMap;
  const int top = FieldTop();
  segmentShade = std::clamp(segmentShade, 0, top);
  matchShade = std::clamp(matchShade, 0, top);
  return static_cast<std::uint16_t>((kind << map.twoToneSlotShift) | (segmentShade << map.twoToneShadeShift) |
                                    matchShade);
}

// The fixed colours fill the background kind's entries from its start.
std::uint16_t NcCompareBackgroundCode() {
  return static_cast<std::uint16_t>((kCompareBackground << CurrentColorMap.twoToneSlotShift) |
                                    kCompareBackgroundShade);
}

void FillCellRow(const ViewGraphicsContext* window, int row, int firstColumn, int endColumn,
                 std::uint8_t* pixels) {
  const std::size_t cellCount = static_cast<std::size_t>(window->gridWidth) * window->gridHeight;
  if (row < 0 || row >= window->gridHeight || window->cells.size() < cellCount) return;
  const int bytes = NcPixelBytes();
  if (firstColumn < 0) pixels += static_cast<std::size_t>(-firstColumn) * bytes, firstColumn = 0;
  endColumn = std::min(endColumn, window->gridWidth);
  for (int c = firstColumn; c < endColumn; ++c, pixels += bytes)
    StorePixelColor(pixels, CellCompareCode(GridCell(window, c, row)), 0);
}
