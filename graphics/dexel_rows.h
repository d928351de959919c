// The cells of a view's dexel grid, row by row. A row keeps cell records
// only from the first to the last column it was asked to hold (where its
// material lies); every other cell of the grid reads as empty and costs no
// record, so a grid is made without touching its cells and stock covering
// part of a view takes memory for that part only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "graphics/dexel_cell.h"

// The cells of one row by column: those the row keeps, and an empty cell
// of its own for every other column (nothing may be filled through it).
template <class Cell>
class DexRowCellsOf {
 public:
  DexRowCellsOf(Cell* stored, int first, int count) : stored_(stored), first_(first), count_(count) {}

  Cell& operator[](int column) const {
    const auto at = static_cast<unsigned>(column - first_);
    return at < static_cast<unsigned>(count_) ? stored_[at] : outside_;
  }
  // The column of one of the cells the row keeps.
  int ColumnOf(const Cell* cell) const { return first_ + static_cast<int>(cell - stored_); }

 private:
  Cell* stored_;
  int first_, count_;
  mutable DexCell outside_;
};
using DexRowCells = DexRowCellsOf<DexCell>;

// Depths known to hold no material over a run of a row's cells: every
// segment of a cell c in `first`..`last` lies at or behind the line
// behind + behindStep * c (its near face no nearer) or at or in front of
// `front` (its far face no farther).
struct DexFreeRun {
  std::int32_t first = 0, last = -1;
  float behind = 0.0f, behindStep = 0.0f, front = 0.0f;
  double BehindAt(int column) const {
    return behindStep == 0.0f ? behind : behind + static_cast<double>(behindStep) * column;
  }
};

class DexRows {
  struct FreeCells {
    void operator()(DexCell* cells) const;
  };
  using Cells = std::unique_ptr<DexCell, FreeCells>;
  struct Row {
    DexCell* cells = nullptr;  // in `own`, or in one of the grid's blocks
    std::int32_t first = 0, count = 0;
    Cells own;
    DexCell* reserved = nullptr;  // set aside in one of the grid's blocks, not made yet
    std::int32_t reservedFirst = 0, reservedCount = 0;
    DexFreeRun freeRun;
    std::uint32_t freeRunChanges = 0;  // the grid's changes when freeRun was found; 0: none known
  };

  // Visits the kept cells row by row, column by column.
  template <class Cell, class RowIterator>
  class StoredIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = DexCell;
    using difference_type = std::ptrdiff_t;
    using pointer = Cell*;
    using reference = Cell&;

    StoredIterator(RowIterator row, RowIterator end) : row_(row), end_(end) { SkipEmptyRows(); }
    Cell& operator*() const { return row_->cells[at_]; }
    StoredIterator& operator++() {
      if (++at_ == row_->count) {
        ++row_;
        at_ = 0;
        SkipEmptyRows();
      }
      return *this;
    }
    bool operator==(const StoredIterator& other) const { return row_ == other.row_ && at_ == other.at_; }

   private:
    void SkipEmptyRows() {
      while (row_ != end_ && row_->count == 0) ++row_;
    }
    RowIterator row_, end_;
    std::int32_t at_ = 0;
  };

 public:
  using iterator = StoredIterator<DexCell, std::vector<Row>::iterator>;
  using const_iterator = StoredIterator<const DexCell, std::vector<Row>::const_iterator>;

  // A grid of width x height empty cells, none of them kept. The caller
  // frees the segments of the cells it had first.
  void Reset(int width, int height);

  int Width() const { return width_; }
  int Height() const { return static_cast<int>(rows_.size()); }
  // Every cell of the grid, kept or not.
  std::size_t size() const { return static_cast<std::size_t>(width_) * rows_.size(); }
  bool empty() const { return size() == 0; }

  // The cell of a column and row inside the grid; an empty one where the
  // row keeps none.
  const DexCell& At(int column, int row) const {
    const Row& kept = rows_[static_cast<std::size_t>(row)];
    const auto at = static_cast<unsigned>(column - kept.first);
    return at < static_cast<unsigned>(kept.count) ? kept.cells[at] : kEmptyCell;
  }
  // The cell at a row-major index, row * width + column.
  const DexCell& operator[](std::size_t index) const {
    return At(static_cast<int>(index % width_), static_cast<int>(index / width_));
  }
  // The kept cell of a column and row inside the grid; none where the row
  // keeps none (the cell is empty and nothing there is to change).
  DexCell* Kept(int column, int row) {
    Changing();
    Row& kept = rows_[static_cast<std::size_t>(row)];
    const auto at = static_cast<unsigned>(column - kept.first);
    return at < static_cast<unsigned>(kept.count) ? &kept.cells[at] : nullptr;
  }
  // The cells of a row inside the grid, by column.
  DexRowCells RowCells(int row) {
    Changing();
    return RowCellsToCarve(row);
  }
  // The same, to take material from and nothing else: the free runs known
  // stay true, as no material comes nearer to another depth.
  DexRowCells RowCellsToCarve(int row) {
    Row& kept = rows_[static_cast<std::size_t>(row)];
    return DexRowCells(kept.cells, kept.first, kept.count);
  }
  // The same, to read.
  DexRowCellsOf<const DexCell> RowCellsToRead(int row) const {
    const Row& kept = rows_[static_cast<std::size_t>(row)];
    return DexRowCellsOf<const DexCell>(kept.cells, kept.first, kept.count);
  }

  // The free run last found in a row inside the grid, while no cell was
  // changed since but by carving; none otherwise.
  const DexFreeRun* FreeRun(int row) const {
    const Row& kept = rows_[static_cast<std::size_t>(row)];
    return kept.freeRunChanges == changes_ && kept.freeRun.last >= kept.freeRun.first ? &kept.freeRun : nullptr;
  }
  void SetFreeRun(int row, const DexFreeRun& run) {
    Row& kept = rows_[static_cast<std::size_t>(row)];
    kept.freeRun = run;
    kept.freeRunChanges = changes_;
  }

  // Makes a row inside the grid keep the columns first..last (inside the
  // grid) and those between them and the columns it already keeps, or set
  // aside for it; the new cells are empty. False, the row unchanged, when
  // there was no memory.
  bool Keep(int row, int first, int last);
  // Readies every row to keep the columns firsts[row]..lasts[row] (last
  // below first: none): a row that keeps cells is widened as Keep would; the
  // rows that keep none have theirs set aside in one block, so that making
  // them costs one allocation, and take them when they are first kept, so
  // that a row's cells are made just before they are filled. False, the
  // rows unchanged from the first that could not be readied on, when there
  // was no memory.
  bool ReserveRows(const std::vector<int>& firsts, const std::vector<int>& lasts);
  // The cell of a column and row inside the grid, kept from now on; none
  // when there was no memory.
  DexCell* ToFill(int column, int row) { return Keep(row, column, column) ? Kept(column, row) : nullptr; }
  // The first and last columns a row inside the grid keeps; last below
  // first when it keeps none.
  int FirstKept(int row) const { return rows_[static_cast<std::size_t>(row)].first; }
  int LastKept(int row) const {
    const Row& kept = rows_[static_cast<std::size_t>(row)];
    return kept.first + kept.count - 1;
  }

  iterator begin() {
    Changing();
    return iterator(rows_.begin(), rows_.end());
  }
  iterator end() { return iterator(rows_.end(), rows_.end()); }
  const_iterator begin() const { return const_iterator(rows_.begin(), rows_.end()); }
  const_iterator end() const { return const_iterator(rows_.end(), rows_.end()); }

 private:
  // Room for count cells, not made yet; none when there was no memory.
  static Cells CellRoom(std::size_t count);
  // Empty cells, count of them; none when there was no memory.
  static Cells MakeCells(std::size_t count);
  // A row that keeps none takes the cells set aside for it.
  static void TakeReserved(Row& row);
  // Every way to a cell but carving may change it: the free runs known are
  // forgotten.
  void Changing();

  static const DexCell kEmptyCell;
  std::int32_t width_ = 0;
  std::vector<Row> rows_;
  std::vector<Cells> blocks_;  // the cells of rows kept together
  std::uint32_t changes_ = 1;  // counts the ways given to change cells
};
