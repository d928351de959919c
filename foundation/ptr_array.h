// PtrArray: a growable array of untyped item pointers with an iteration
// cursor, the base of every typed list. It never owns its items: only
// DeleteAll destroys them, through the deleter the typed list supplies.
#pragma once

#include <memory>

class PtrArray {
 public:
  using ItemDeleter = void (*)(void* item);

  PtrArray();
  // A capacity below 1 becomes 1.
  explicit PtrArray(int capacity);
  PtrArray(const PtrArray&) = delete;
  PtrArray& operator=(const PtrArray&) = delete;
  virtual ~PtrArray();

  // The item at the cursor, advancing it; null once the cursor has passed
  // the last item.
  virtual void* GetNext();
  // Moves the items from index on up by one; an index past the end appends,
  // a negative one inserts at the front.
  virtual void InsertAt(void* item, int index);
  // Adds every item of other, in order, through Add.
  virtual void Append(const PtrArray& other);
  virtual void Add(void* item);
  // Removes the first occurrence of the pointer, closing the gap.
  virtual void Remove(void* item);

  void Grow();
  // Never below the count, nor below 1.
  void SetCapacity(int capacity);
  // Null when index lies outside 0..count - 1.
  void* GetAt(int index) const;
  void SetAt(void* item, int index);
  // The first index holding item, or -1 and false.
  bool Find(void* item, int& index) const;
  void RemoveAll();
  // Destroys every non-null item through deleteItem, then RemoveAll.
  void DeleteAll(ItemDeleter deleteItem);
  // The first item, leaving the cursor on the second.
  void* GetFirst();
  void* GetLast() const;
  void SetCursor(int index);
  // The first item of this array that other holds too.
  void* FindCommon(const PtrArray& other) const;
  // Takes other's items, count, cursor and initial capacity.
  void Copy(const PtrArray& other);
  // Other's item pointers into this block from index 0; the count stays.
  void CopyItems(const PtrArray& other);
  void Reverse();

  int GetCount() const { return count_; }
  int GetCapacity() const { return capacity_; }

 protected:
  int count_ = 0;
  int initialCapacity_;
  int capacity_;
  int cursor_ = 0;
  std::unique_ptr<void*[]> items_;
};

// The deleter a typed list hands to DeleteAll: destroys an item as Item.
template <class Item>
void DeleteItemAs(void* item) {
  delete static_cast<Item*>(item);
}
