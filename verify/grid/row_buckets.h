// The bucket tables of the scan converters: edge uses bucketed by the row
// of their vertex, and row crossings bucketed by their first column. Both
// take their nodes from the engine's pools.
#pragma once

#include <climits>

#include "engine/scan_nodes.h"

// Buckets in ascending row order; the entries of a bucket (linked through
// bucketNext) in ascending exact image y.
struct NcRowBuckets {
  pbucket_y* first = nullptr;
  pbucket_y* hint = nullptr;  // the bucket of the last insertion

  pbucket_y* First() const { return first; }
  // False when no bucket node was available.
  bool Insert(SolidEdgeUse* use, int row);
  // Returns every bucket to the pool.
  void Release();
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
