// The bucket tables of the scan converters: edge uses bucketed by the row
// of their vertex, and row crossings bucketed by their first column. Both
// take their nodes from the engine's pools.
#pragma once

#include <climits>
#include <vector>

#include "engine/scan_nodes.h"
#include "engine/solids_list.h"

// Buckets in ascending row order; the entries of a bucket (linked through
// bucketNext) in ascending exact image y, an entry going before the entries
// of equal y inserted before it. Insertion only gathers: the buckets are
// linked and their entries ordered when the table is first read, so that
// filling and reading stay O(n log n) however many entries share a row.
class NcRowBuckets {
 public:
  // A table takes the memory of the last one on its thread, grown as that
  // one needed it, and leaves its own to the next: a sweep after sweep
  // allocates nothing. It is released when it goes, if not before.
  NcRowBuckets();
  ~NcRowBuckets();
  NcRowBuckets(const NcRowBuckets&) = delete;
  NcRowBuckets& operator=(const NcRowBuckets&) = delete;

  // Links and orders the buckets on the first call after an insertion.
  pbucket_y* First();
  // False when no bucket node was available. Inline: a sweep inserts
  // every vertex it places, most in the row of the one before.
  bool Insert(SolidEdgeUse* use, int row) {
    if ((hint_ == nullptr || hint_->row != row) && !FindBucket(row)) return false;
    // Newest first: ordering keeps that order among entries of equal y.
    use->bucketNext = hint_->first;
    hint_->first = use;
    ordered_ = false;
    return true;
  }
  // Returns every bucket to the pool.
  void Release();

 private:
  void Order();
  // Makes the row's bucket the hint, a new one where there is none; false
  // when no bucket node was available.
  bool FindBucket(int row);
  // The slot of the row's bucket in the table of rows: the bucket, or an
  // empty slot where it goes.
  pbucket_y*& Slot(int row);
  void GrowSlots();
  // Empties the slots, as many as the buckets there were take.
  void ClearSlots();

  pbucket_y* first_ = nullptr;
  pbucket_y* hint_ = nullptr;  // the bucket of the last insertion
  std::vector<pbucket_y*> buckets_;
  // Each bucket by its row, open addressed: a sweep's few dozen rows take
  // one allocation instead of a node each.
  std::vector<pbucket_y*> slots_;
  std::vector<SolidEdgeUse*> entries_;  // one bucket's entries while it is ordered
  bool ordered_ = true;
};

// Buckets in ascending column order, each with its crossings linked
// through bucketNext.
struct NcColumnBuckets {
  pbucket_x* first = nullptr;
  pbucket_x* hint = nullptr;
  int maxLastColumn = INT_MIN;  // over every crossing inserted

  pbucket_x* First() const { return first; }
  // False when no bucket node was available (the crossing stays the
  // caller's).
  bool Insert(psegment* segment, int column);
  // Returns the crossings still in buckets, then the buckets, to the pools.
  void Release();
};

// Moves a bucket's crossings onto an active list (linked through next).
void NcJoinBucket(psegment*& active, pbucket_x* bucket);
