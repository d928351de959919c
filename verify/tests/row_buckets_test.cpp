#include "verify/grid/row_buckets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/solids_list.h"

namespace {

// Each edge use is named by its insertion number; a bucket reads in
// ascending y, a later entry before earlier ones of equal y, and an entry
// of no y ahead of every entry inserted before it.
TEST(RowBucketsTest, EntriesReadInAscendingYWithLaterEntriesFirstAmongEqualY) {
  const float nan = std::nanf("");
  const struct {
    std::vector<float> ys;
    std::vector<int> order;
  } cases[] = {
      {{3.5f, 3.25f, 3.75f, 3.25f, 3.5f, 3.25f}, {5, 3, 1, 4, 0, 2}},
      {{3.5f, 3.25f, nan, 3.75f, 3.25f}, {4, 3, 2, 1, 0}},
      // A crowded row: twenty entries alternating between two heights.
      {{3.5f, 3.25f, 3.5f, 3.25f, 3.5f, 3.25f, 3.5f, 3.25f, 3.5f, 3.25f,
        3.5f, 3.25f, 3.5f, 3.25f, 3.5f, 3.25f, 3.5f, 3.25f, 3.5f, 3.25f},
       {19, 17, 15, 13, 11, 9, 7, 5, 3, 1, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0}},
  };
  for (const auto& c : cases) {
    std::vector<SolidVertex> vertices(c.ys.size());
    std::vector<SolidEdgeUse> uses(c.ys.size());
    NcRowBuckets table;
    for (std::size_t i = 0; i < c.ys.size(); ++i) {
      vertices[i].imagePoint[1] = c.ys[i];
      uses[i].vertex = &vertices[i];
      ASSERT_TRUE(table.Insert(&uses[i], 3));
    }
    ASSERT_NE(table.First(), nullptr);
    std::vector<int> order;
    for (SolidEdgeUse* use = table.First()->first; use != nullptr; use = use->bucketNext)
      order.push_back(static_cast<int>(use - uses.data()));
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(table.First()->next, nullptr);
    table.Release();
  }
}

TEST(RowBucketsTest, BucketsReadInAscendingRowWhateverTheInsertionOrder) {
  SolidVertex vertex{};
  std::vector<SolidEdgeUse> uses(5);
  const int rows[] = {7, -2, 7, 40, 0};
  NcRowBuckets table;
  for (int i = 0; i < 5; ++i) {
    uses[i].vertex = &vertex;
    ASSERT_TRUE(table.Insert(&uses[i], rows[i]));
  }
  std::vector<int> read;
  for (pbucket_y* bucket = table.First(); bucket != nullptr; bucket = bucket->next) read.push_back(bucket->row);
  EXPECT_EQ(read, (std::vector<int>{-2, 0, 7, 40}));
  table.Release();
}

// Many rows, entered out of order and each twice: every entry reads in its
// own row's bucket, and every row once, in ascending order.
TEST(RowBucketsTest, EveryEntryReadsInItsRowsBucketHoweverManyRows) {
  constexpr int kRows = 150;
  SolidVertex vertex{};
  std::vector<SolidEdgeUse> uses(2 * kRows);
  std::vector<int> rowOf(uses.size());
  NcRowBuckets table;
  for (std::size_t i = 0; i < uses.size(); ++i) {
    rowOf[i] = static_cast<int>(i * 37 % kRows) - kRows / 2;
    uses[i].vertex = &vertex;
    ASSERT_TRUE(table.Insert(&uses[i], rowOf[i]));
  }
  int expectedRow = -kRows / 2;
  std::size_t entries = 0;
  for (pbucket_y* bucket = table.First(); bucket != nullptr; bucket = bucket->next, ++expectedRow) {
    EXPECT_EQ(bucket->row, expectedRow);
    for (SolidEdgeUse* use = bucket->first; use != nullptr; use = use->bucketNext, ++entries)
      EXPECT_EQ(rowOf[use - uses.data()], bucket->row);
  }
  EXPECT_EQ(expectedRow, kRows / 2);
  EXPECT_EQ(entries, uses.size());
  table.Release();
}

// A table takes over the memory of the one before it on the thread: one
// after a table of many rows, released or released as it went, finds none
// of its rows.
TEST(RowBucketsTest, ATableAfterALargerOneHoldsOnlyItsOwnRows) {
  SolidVertex vertex{};
  std::vector<SolidEdgeUse> uses(400);
  for (SolidEdgeUse& use : uses) use.vertex = &vertex;
  for (const bool released : {true, false}) {
    {
      NcRowBuckets large;
      for (int i = 0; i < 300; ++i) ASSERT_TRUE(large.Insert(&uses[i], i));
      ASSERT_NE(large.First(), nullptr);
      if (released) large.Release();
    }
    NcRowBuckets small;
    const int rows[] = {5, 1, 5};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(small.Insert(&uses[300 + i], rows[i]));
    std::vector<int> read;
    for (pbucket_y* bucket = small.First(); bucket != nullptr; bucket = bucket->next) {
      read.push_back(bucket->row);
      for (SolidEdgeUse* use = bucket->first; use != nullptr; use = use->bucketNext)
        EXPECT_GE(use - uses.data(), 300);
    }
    EXPECT_EQ(read, (std::vector<int>{1, 5}));
    small.Release();
  }
}

}  // namespace
