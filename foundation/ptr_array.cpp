/*
 * Keeps item pointers in one heap block, of which the first count_ slots are in use. An addition
 * that finds the block full doubles it, while a removal closes the gap and leaves the capacity
 * alone. The cursor is a plain index: inserting or removing an item shifts the items under it
 * without moving it.
 */
#include "foundation/ptr_array.h"

#include <algorithm>

namespace {
constexpr int kDefaultCapacity = 100;
}

PtrArray::PtrArray() : PtrArray(kDefaultCapacity) {}

// The initialisers run in declaration order, so initialCapacity_ and capacity_ must stay declared
// ahead of items_.
PtrArray::PtrArray(int capacity)
    : initialCapacity_(std::max(capacity, 1)),
      capacity_(initialCapacity_),
      items_(new void*[capacity_]) {}

PtrArray::~PtrArray() = default;

void* PtrArray::GetNext() {
  if (cursor_ >= count_) return nullptr;
  return items_[cursor_++];
}

void PtrArray::InsertAt(void* item, int index) {
  // Must come before items is taken: growing replaces the block and would leave that pointer
  // dangling.
  if (count_ == capacity_) Grow();
  index = std::clamp(index, 0, count_);
  void** items = items_.get();
  std::copy_backward(items + index, items + count_, items + count_ + 1);
  items_[index] = item;
  ++count_;
}

void PtrArray::Append(const PtrArray& other) {
  // Read once, so appending an array to itself doubles it rather than running on as count_ grows.
  int added = other.count_;
  if (added > 1 && count_ + added > capacity_) SetCapacity(count_ + added);
  for (int i = 0; i < added; ++i) Add(other.items_[i]);
}

void PtrArray::Add(void* item) {
  if (count_ == capacity_) Grow();
  items_[count_++] = item;
}

void PtrArray::Remove(void* item) {
  int index;
  if (!Find(item, index)) return;
  void** items = items_.get();
  std::copy(items + index + 1, items + count_, items + index);
  --count_;
}

void PtrArray::Grow() { SetCapacity(2 * capacity_); }

void PtrArray::SetCapacity(int capacity) {
  capacity = std::max({capacity, count_, 1});
  std::unique_ptr<void*[]> items(new void*[capacity]);
  std::copy(items_.get(), items_.get() + count_, items.get());
  items_ = std::move(items);
  capacity_ = capacity;
}

void* PtrArray::GetAt(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  return items_[index];
}

void PtrArray::SetAt(void* item, int index) {
  if (index >= 0 && index < count_) items_[index] = item;
}

bool PtrArray::Find(void* item, int& index) const {
  for (int i = 0; i < count_; ++i) {
    if (items_[i] == item) {
      index = i;
      return true;
    }
  }
  index = -1;
  return false;
}

void PtrArray::RemoveAll() {
  count_ = 0;
  cursor_ = 0;
}

void PtrArray::DeleteAll(ItemDeleter deleteItem) {
  // A pointer held twice would reach deleteItem twice, so the items must be distinct here.
  for (int i = 0; i < count_; ++i)
    if (items_[i]) deleteItem(items_[i]);
  RemoveAll();
}

void* PtrArray::GetFirst() {
  if (count_ == 0) return nullptr;
  cursor_ = 1;
  return items_[0];
}

void* PtrArray::GetLast() const { return count_ ? items_[count_ - 1] : nullptr; }

void PtrArray::SetCursor(int index) {
  if (index >= 0 && index < count_) cursor_ = index;
}

void* PtrArray::FindCommon(const PtrArray& other) const {
  int unused;
  // A null held by both arrays ends the search with a null result, just like no match.
  for (int i = 0; i < count_; ++i)
    if (other.Find(items_[i], unused)) return items_[i];
  return nullptr;
}

void PtrArray::Copy(const PtrArray& other) {
  if (this == &other) return;
  // count_ changes after this call because SetCapacity copies count_ items out of the old block;
  // with other's larger count it would read past the end.
  CopyItems(other);
  count_ = other.count_;
  cursor_ = other.cursor_;
  initialCapacity_ = other.initialCapacity_;
}

void PtrArray::CopyItems(const PtrArray& other) {
  if (capacity_ < other.count_) SetCapacity(other.count_);
  std::copy(other.items_.get(), other.items_.get() + other.count_, items_.get());
}

void PtrArray::Reverse() { std::reverse(items_.get(), items_.get() + count_); }
