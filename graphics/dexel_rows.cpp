#include "graphics/dexel_rows.h"

#include <algorithm>
#include <new>

const DexCell DexRows::kEmptyCell;

void DexRows::Reset(int width, int height) {
  width_ = std::max(width, 0);
  rows_.clear();
  rows_.resize(static_cast<std::size_t>(std::max(height, 0)));
}

bool DexRows::Keep(int row, int first, int last) {
  Row& kept = rows_[static_cast<std::size_t>(row)];
  if (last < first) return true;
  if (kept.count > 0) {
    if (first >= kept.first && last < kept.first + kept.count) return true;
    first = std::min<int>(first, kept.first);
    last = std::max<int>(last, kept.first + kept.count - 1);
  }
  const int count = last - first + 1;
  std::unique_ptr<DexCell[]> cells(new (std::nothrow) DexCell[static_cast<std::size_t>(count)]);
  if (cells == nullptr) return false;
  if (kept.count > 0) std::copy(kept.cells.get(), kept.cells.get() + kept.count, cells.get() + (kept.first - first));
  kept.cells = std::move(cells);
  kept.first = first;
  kept.count = count;
  return true;
}
