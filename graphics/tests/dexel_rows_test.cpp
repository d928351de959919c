#include "graphics/dexel_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives a cell one segment whose near depth names its column.
void FillColumn(DexCell* cell, int column) {
  ASSERT_NE(cell, nullptr);
  Dexblock& segment = cell->Fill();
  segment.nearDepth = static_cast<float>(column);
  segment.farDepth = -1.0f;
}

// The near depths of a row's cells, -1 for an empty one.
std::vector<float> RowDepths(const DexRows& rows, int row) {
  std::vector<float> depths;
  for (int column = 0; column < rows.Width(); ++column)
    depths.push_back(rows.At(column, row).Empty() ? -1.0f : rows.At(column, row).FrontDepth());
  return depths;
}

TEST(DexRows, AFreshGridKeepsNoCellsAndReadsEmpty) {
  DexRows rows;
  rows.Reset(6, 3);
  EXPECT_EQ(rows.size(), 18u);
  EXPECT_EQ(rows.begin(), rows.end());
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(RowDepths(rows, row), std::vector<float>(6, -1.0f));
    EXPECT_EQ(rows.Kept(2, row), nullptr);
    EXPECT_TRUE(rows.RowCells(row)[2].Empty());
  }
  EXPECT_TRUE(rows[17].Empty());
}

TEST(DexRows, ARowGrowsEitherWayAndKeepsItsChains) {
  struct Case {
    int first, last;          // columns asked for after 2..3 were kept and filled
    int keptFirst, keptLast;  // what the row keeps then
  } cases[] = {
      {2, 3, 2, 3},  // inside: unchanged
      {0, 0, 0, 3},  // to the left
      {5, 5, 2, 5},  // to the right
      {0, 5, 0, 5},  // both ways
      {4, 3, 2, 3},  // no columns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << ".." << c.last);
    DexRows rows;
    rows.Reset(6, 3);
    ASSERT_TRUE(rows.Keep(1, 2, 3));
    FillColumn(rows.Kept(2, 1), 2);
    FillColumn(rows.Kept(3, 1), 3);
    ASSERT_TRUE(rows.Keep(1, c.first, c.last));
    EXPECT_EQ(rows.FirstKept(1), c.keptFirst);
    EXPECT_EQ(rows.LastKept(1), c.keptLast);
    EXPECT_EQ(RowDepths(rows, 1), (std::vector<float>{-1, -1, 2, 3, -1, -1}));
    EXPECT_EQ(rows.RowCells(1)[3].FrontDepth(), 3.0f);
    EXPECT_EQ(RowDepths(rows, 0), std::vector<float>(6, -1.0f));
    std::vector<float> visited;  // the kept cells, in column order
    for (const DexCell& cell : rows) visited.push_back(cell.Empty() ? -1.0f : cell.FrontDepth());
    std::vector<float> expected(c.keptLast - c.keptFirst + 1, -1.0f);
    expected[2 - c.keptFirst] = 2.0f;
    expected[3 - c.keptFirst] = 3.0f;
    EXPECT_EQ(visited, expected);
  }
}

TEST(DexRows, RowsKeptTogetherHoldTheirOwnCells) {
  DexRows rows;
  rows.Reset(6, 4);
  ASSERT_TRUE(rows.Keep(2, 1, 1));
  FillColumn(rows.Kept(1, 2), 1);
  // Row 0 and 3 have their cells set aside in one block, row 1 none, row 2
  // grows at once.
  ASSERT_TRUE(rows.ReserveRows({0, 3, 2, 4}, {2, 2, 3, 4}));
  auto expectKept = [&rows](const int (&kept)[4][2]) {
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(rows.FirstKept(row), kept[row][0]) << row;
      EXPECT_EQ(rows.LastKept(row), kept[row][1]) << row;
    }
  };
  expectKept({{0, -1}, {0, -1}, {1, 3}, {0, -1}});
  EXPECT_EQ(RowDepths(rows, 0), std::vector<float>(6, -1.0f));
  // A row kept takes all its cells set aside, and more where asked.
  ASSERT_TRUE(rows.Keep(0, 1, 1));
  ASSERT_TRUE(rows.Keep(3, 4, 5));
  expectKept({{0, 2}, {0, -1}, {1, 3}, {4, 5}});
  EXPECT_EQ(RowDepths(rows, 2), (std::vector<float>{-1, 1, -1, -1, -1, -1}));
  for (int row : {0, 3})
    for (int column = rows.FirstKept(row); column <= rows.LastKept(row); ++column)
      FillColumn(rows.Kept(column, row), 10 * row + column);
  EXPECT_EQ(RowDepths(rows, 0), (std::vector<float>{0, 1, 2, -1, -1, -1}));
  EXPECT_EQ(RowDepths(rows, 2), (std::vector<float>{-1, 1, -1, -1, -1, -1}));
  EXPECT_EQ(RowDepths(rows, 3), (std::vector<float>{-1, -1, -1, -1, 34, 35}));
}

TEST(DexRows, CellsToFillAreKeptInEveryRow) {
  DexRows rows;
  rows.Reset(4, 3);
  FillColumn(rows.ToFill(3, 0), 3);
  FillColumn(rows.ToFill(0, 2), 0);
  EXPECT_EQ(rows[3].FrontDepth(), 3.0f);
  EXPECT_EQ(rows[8].FrontDepth(), 0.0f);
  EXPECT_TRUE(rows[4].Empty());
  int kept = 0;
  for (const DexCell& cell : rows) kept += cell.Empty() ? 0 : 1;
  EXPECT_EQ(kept, 2);
}

// A free run holds only while the cells are carved and nothing else: any
// other way to a cell may add material, so the run is forgotten.
TEST(DexRows, AFreeRunIsForgottenWhenACellMayHaveChangedOtherwiseThanByCarving) {
  struct Case {
    const char* way;
    void (*change)(DexRows&);
  };
  const Case cases[] = {
      {"row cells", [](DexRows& rows) { FillColumn(&rows.RowCells(1)[2], 2); }},
      {"kept cell", [](DexRows& rows) { FillColumn(rows.Kept(2, 1), 2); }},
      {"cell to fill", [](DexRows& rows) { FillColumn(rows.ToFill(5, 2), 5); }},
      {"row kept wider", [](DexRows& rows) { EXPECT_TRUE(rows.Keep(1, 0, 5)); }},
      {"every cell", [](DexRows& rows) { FillColumn(&*rows.begin(), 1); }},
      {"grid made again", [](DexRows& rows) { rows.Reset(6, 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    DexRows rows;
    rows.Reset(6, 3);
    ASSERT_TRUE(rows.Keep(1, 1, 4));
    EXPECT_EQ(rows.FreeRun(1), nullptr);
    rows.SetFreeRun(1, {1, 4, -2.0f, 5.0f});
    rows.RowCellsToCarve(1)[3].MarkEmpty();
    (void)rows.RowCellsToRead(1)[2];
    ASSERT_NE(rows.FreeRun(1), nullptr);
    EXPECT_EQ(rows.FreeRun(1)->last, 4);
    c.change(rows);
    EXPECT_EQ(rows.FreeRun(1), nullptr);
  }
}

}  // namespace
