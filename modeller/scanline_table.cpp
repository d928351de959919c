/*
 * Keeps one linked list per row, with GetRow as the bounds check that Add relies on too.
 */
#include "modeller/renderer_base.h"

void ScanlineTable::Allocate(std::int32_t rows) {
  Free();
  // A count below 1 leaves the table empty, so GetRow gives null.
  if (rows < 1) return;
  rows_ = std::make_unique<LinkedList[]>(static_cast<std::size_t>(rows));
  rowCount_ = rows;
}

bool ScanlineTable::Add(std::int32_t row, void* item) {
  LinkedList* list = GetRow(row);
  if (!list) return false;
  list->AddTail(new ListNode(item));
  return true;
}

LinkedList* ScanlineTable::GetRow(std::int32_t row) {
  if (row < 0 || row >= rowCount_) return nullptr;
  return &rows_[static_cast<std::size_t>(row)];
}

void ScanlineTable::Free() {
  rows_.reset();
  rowCount_ = 0;
}
