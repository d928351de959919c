#include "verify/grid/row_buckets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/node_pools.h"
#include "engine/solids_list.h"

namespace {

// The bucket of a key in an ascending chain, made and linked in order when
// missing; the search starts at the hint when the hint lies below the key.
template <class Bucket, class Allocate>
Bucket* FindOrAddBucket(Bucket*& first, Bucket*& hint, int key, int Bucket::*field,
                        Allocate allocate) {
  Bucket** link = &first;
  if (hint != nullptr && hint->*field <= key) {
    if (hint->*field == key) return hint;
    link = &hint->next;
  }
  while (*link != nullptr && (*link)->*field < key) link = &(*link)->next;
  if (*link != nullptr && (*link)->*field == key) return hint = *link;
  Bucket* bucket = allocate();
  if (bucket == nullptr) return nullptr;
  bucket->*field = key;
  bucket->first = nullptr;
  bucket->next = *link;
  *link = bucket;
  return hint = bucket;
}

// The table of rows starts with room for this many slots.
constexpr std::size_t kFirstSlots = 64;

// Up to this many entries a bucket is sorted by insertion.
constexpr std::ptrdiff_t kInsertionSortEntries = 16;

// A stable sort of [from, to): each entry moves up past the entries it lies below.
template <class Iterator, class Below>
void InsertionSort(Iterator from, Iterator to, Below below) {
  for (Iterator next = from; next != to; ++next) {
    const auto entry = *next;
    Iterator at = next;
    for (; at != from && below(entry, *(at - 1)); --at) *at = *(at - 1);
    *at = entry;
  }
}

// Sorts a bucket's entries, gathered newest first, by image y, keeping
// the newest first among equal y: the order that placing each entry before
// the first one not below it gives. An entry of no y (NaN) is below none,
// so it went first and kept every entry older than it behind: each stretch
// between two such entries is sorted on its own.
void OrderByImageY(pbucket_y* bucket, std::vector<SolidEdgeUse*>& entries) {
  if (bucket->first == nullptr || bucket->first->bucketNext == nullptr) return;
  entries.clear();
  for (SolidEdgeUse* use = bucket->first; use != nullptr; use = use->bucketNext) entries.push_back(use);
  const auto y = [](const SolidEdgeUse* use) { return use->vertex->imagePoint[1]; };
  const auto below = [&y](const SolidEdgeUse* a, const SolidEdgeUse* b) { return y(a) < y(b); };
  for (auto from = entries.begin(); from != entries.end();) {
    const auto to = std::find_if(from, entries.end(), [&y](const SolidEdgeUse* use) { return std::isnan(y(use)); });
    // A bucket holds a few entries: sorting them in place beats a merge sort's buffer.
    if (to - from <= kInsertionSortEntries)
      InsertionSort(from, to, below);
    else
      std::stable_sort(from, to, below);
    from = to == entries.end() ? to : to + 1;
  }
  SolidEdgeUse** link = &bucket->first;
  for (SolidEdgeUse* use : entries) {
    *link = use;
    link = &use->bucketNext;
  }
  *link = nullptr;
}

// The memory a table leaves to the next on its thread.
struct SpareTableMemory {
  std::vector<pbucket_y*> buckets, slots;
  std::vector<SolidEdgeUse*> entries;
};
thread_local SpareTableMemory spareMemory;

}  // namespace

NcRowBuckets::NcRowBuckets()
    : buckets_(std::move(spareMemory.buckets)),
      slots_(std::move(spareMemory.slots)),
      entries_(std::move(spareMemory.entries)) {}

NcRowBuckets::~NcRowBuckets() {
  Release();  // a table left unreleased gives its buckets back here
  spareMemory.buckets = std::move(buckets_);
  spareMemory.slots = std::move(slots_);
  spareMemory.entries = std::move(entries_);
}

pbucket_y*& NcRowBuckets::Slot(int row) {
  const std::size_t mask = slots_.size() - 1;
  // Fibonacci hashing spreads neighbouring rows over the table.
  std::size_t at = (static_cast<std::uint32_t>(row) * 0x9E3779B9u) & mask;
  while (slots_[at] != nullptr && slots_[at]->row != row) at = (at + 1) & mask;
  return slots_[at];
}

// Doubles the table of rows, which FindBucket keeps at most half full.
void NcRowBuckets::GrowSlots() {
  slots_.assign(std::max<std::size_t>(kFirstSlots, 2 * slots_.size()), nullptr);
  for (pbucket_y* bucket : buckets_) Slot(bucket->row) = bucket;
}

bool NcRowBuckets::FindBucket(int row) {
  if (2 * (buckets_.size() + 1) > slots_.size()) GrowSlots();
  pbucket_y*& slot = Slot(row);
  if (slot == nullptr) {
    pbucket_y* bucket = nc_apby();
    if (bucket == nullptr) return false;
    bucket->row = row;
    bucket->first = nullptr;
    bucket->next = nullptr;
    buckets_.push_back(bucket);
    slot = bucket;
  }
  hint_ = slot;
  return true;
}

pbucket_y* NcRowBuckets::First() {
  if (!ordered_) Order();
  return first_;
}

void NcRowBuckets::Order() {
  std::sort(buckets_.begin(), buckets_.end(),
            [](const pbucket_y* a, const pbucket_y* b) { return a->row < b->row; });
  first_ = nullptr;
  for (auto bucket = buckets_.rbegin(); bucket != buckets_.rend(); ++bucket) {
    (*bucket)->next = first_;
    first_ = *bucket;
    OrderByImageY(*bucket, entries_);
  }
  ordered_ = true;
}

void NcRowBuckets::ClearSlots() {
  // The next table most likely takes about as many rows: it starts with
  // as many slots as these took, and a table after a very large one does
  // not clear its slots again.
  std::size_t slots = kFirstSlots;
  while (slots < 2 * (buckets_.size() + 1)) slots *= 2;
  slots_.assign(std::min(slots, slots_.size()), nullptr);
}

void NcRowBuckets::Release() {
  if (First() != nullptr) nc_fpby(first_, true);
  first_ = hint_ = nullptr;
  ClearSlots();
  buckets_.clear();
}

bool NcColumnBuckets::Insert(psegment* segment, int column) {
  pbucket_x* bucket = FindOrAddBucket(first, hint, column, &pbucket_x::column, nc_apbx);
  if (bucket == nullptr) return false;
  segment->bucketNext = bucket->first;
  bucket->first = segment;
  if (segment->lastColumn > maxLastColumn) maxLastColumn = segment->lastColumn;
  return true;
}

void NcColumnBuckets::Release() {
  for (pbucket_x* bucket = first; bucket != nullptr; bucket = bucket->next)
    for (psegment* segment = bucket->first; segment != nullptr;) {
      psegment* next = segment->bucketNext;
      nc_fpseg(segment, false);
      segment = next;
    }
  if (first != nullptr) nc_fpbx(first, true);
  first = hint = nullptr;
  maxLastColumn = INT_MIN;
}

void NcJoinBucket(psegment*& active, pbucket_x* bucket) {
  for (psegment* segment = bucket->first; segment != nullptr; segment = segment->bucketNext) {
    segment->next = active;
    active = segment;
  }
  bucket->first = nullptr;
}
