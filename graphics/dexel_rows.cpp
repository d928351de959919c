#include "graphics/dexel_rows.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{1} << 21;

// Asks for large pages over the whole ones inside a block not yet touched:
// filling a view's cells then takes a page fault per 2 MB rather than per
// 4 KB, and those faults were most of the time of making a grid.
void AdviseLargePages(void* block, std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const std::uintptr_t end = (start + bytes) & ~(kHugePageBytes - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace

const DexCell DexRows::kEmptyCell;

void DexRows::FreeCells::operator()(DexCell* cells) const { std::free(cells); }

DexRows::Cells DexRows::CellRoom(std::size_t count) {
  const std::size_t bytes = count * sizeof(DexCell);
  void* block = std::malloc(bytes);
  if (block == nullptr) return nullptr;
  AdviseLargePages(block, bytes);
  return Cells(static_cast<DexCell*>(block));
}

DexRows::Cells DexRows::MakeCells(std::size_t count) {
  Cells cells = CellRoom(count);
  if (cells != nullptr) std::uninitialized_default_construct_n(cells.get(), count);
  return cells;
}

void DexRows::TakeReserved(Row& row) {
  row.cells = std::uninitialized_default_construct_n(row.reserved, row.reservedCount) - row.reservedCount;
  row.first = row.reservedFirst;
  row.count = row.reservedCount;
  row.reserved = nullptr;
  row.reservedCount = 0;
}

void DexRows::Changing() {
  if (++changes_ != 0) return;
  for (Row& row : rows_) row.freeRunChanges = 0;  // wrapped round: none may match by chance
  changes_ = 1;
}

void DexRows::Reset(int width, int height) {
  Changing();
  width_ = std::max(width, 0);
  rows_.clear();
  rows_.resize(static_cast<std::size_t>(std::max(height, 0)));
  blocks_.clear();
}

bool DexRows::Keep(int row, int first, int last) {
  Changing();
  Row& kept = rows_[static_cast<std::size_t>(row)];
  if (last < first) return true;
  if (kept.count == 0 && kept.reservedCount > 0) TakeReserved(kept);
  if (kept.count > 0) {
    if (first >= kept.first && last < kept.first + kept.count) return true;
    first = std::min<int>(first, kept.first);
    last = std::max<int>(last, kept.first + kept.count - 1);
  }
  const int count = last - first + 1;
  Cells cells = MakeCells(static_cast<std::size_t>(count));
  if (cells == nullptr) return false;
  if (kept.count > 0) std::copy(kept.cells, kept.cells + kept.count, cells.get() + (kept.first - first));
  kept.own = std::move(cells);
  kept.cells = kept.own.get();
  kept.first = first;
  kept.count = count;
  return true;
}

bool DexRows::ReserveRows(const std::vector<int>& firsts, const std::vector<int>& lasts) {
  Changing();
  const std::size_t rows = std::min({rows_.size(), firsts.size(), lasts.size()});
  std::size_t fresh = 0;  // the cells of the rows that keep none yet
  for (std::size_t row = 0; row < rows; ++row)
    if (rows_[row].count == 0 && lasts[row] >= firsts[row])
      fresh += static_cast<std::size_t>(lasts[row] - firsts[row] + 1);
  DexCell* next = nullptr;
  if (fresh > 0) {
    Cells block = CellRoom(fresh);
    if (block == nullptr) return false;
    next = block.get();
    blocks_.push_back(std::move(block));
  }
  for (std::size_t row = 0; row < rows; ++row) {
    Row& kept = rows_[row];
    if (kept.count > 0) {
      if (!Keep(static_cast<int>(row), firsts[row], lasts[row])) return false;
    } else if (lasts[row] >= firsts[row]) {
      kept.reserved = next;
      kept.reservedFirst = firsts[row];
      kept.reservedCount = lasts[row] - firsts[row] + 1;
      next += kept.reservedCount;
    }
  }
  return true;
}
