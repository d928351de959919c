#include "verify/grid/row_buckets.h"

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

}  // namespace

bool NcRowBuckets::Insert(SolidEdgeUse* use, int row) {
  pbucket_y* bucket = FindOrAddBucket(first, hint, row, &pbucket_y::row, nc_apby);
  if (bucket == nullptr) return false;
  const float y = use->vertex->imagePoint[1];
  SolidEdgeUse** link = &bucket->first;
  while (*link != nullptr && (*link)->vertex->imagePoint[1] < y) link = &(*link)->bucketNext;
  use->bucketNext = *link;
  *link = use;
  return true;
}

void NcRowBuckets::Release() {
  if (first != nullptr) nc_fpby(first, true);
  first = hint = nullptr;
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
