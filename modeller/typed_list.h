// TypedList: a PtrArray of one element type. Like the array under it, it
// never owns its elements; DeleteAll destroys them for an owner that wants
// them gone.
#pragma once

#include "foundation/ptr_array.h"

template <class Item>
class TypedList : public PtrArray {
 public:
  explicit TypedList(int capacity = 100) : PtrArray(capacity) {}

  using PtrArray::Add;
  using PtrArray::InsertAt;
  using PtrArray::Remove;
  void Add(Item* item) { PtrArray::Add(item); }
  void InsertAt(Item* item, int index) { PtrArray::InsertAt(item, index); }
  void Remove(Item* item) { PtrArray::Remove(item); }

  // Null when index lies outside 0..count - 1.
  Item* GetAt(int index) const { return static_cast<Item*>(PtrArray::GetAt(index)); }
  Item* GetLast() const { return static_cast<Item*>(PtrArray::GetLast()); }

  bool Holds(const Item* item) const {
    int index;
    return Find(const_cast<Item*>(item), index);
  }

  void DeleteAll() { PtrArray::DeleteAll(DeleteItemAs<Item>); }

  // Range-for over the elements, in order.
  class Iterator {
   public:
    Iterator(const TypedList* list, int index) : list_(list), index_(index) {}
    Item* operator*() const { return list_->GetAt(index_); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return index_ != other.index_; }

   private:
    const TypedList* list_;
    int index_;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, count_); }
};
