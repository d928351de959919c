/*
 * Checks how spans are added to a dexel cell and how its segments are split, linked and removed. A
 * cell is a chain of segments that runs from the greatest depth to the smallest, with a code and a
 * tag on both faces. The table tests fill the shared cell, run one operation and compare the whole
 * chain; later tests exhaust the node pool or work on the links directly. The hex codes rely on
 * the colour map values installed by SetUp.
 */
#include "verify/grid/dexel_segments.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/dexblock.h"
#include "graphics/color_map.h"
#include "support/engine_fixture.h"

namespace {

// A segment as the tests write it: depths, codes and tags.
struct Seg {
  // Depth falls away from the viewer: nearDepth is the larger number, so {5, 2} reaches from 5
  // down to 2.
  float nearDepth, farDepth;
  std::uint16_t nearCode, farCode;
  std::uint32_t nearTag, farTag;
  bool operator==(const Seg&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seg& s) {
  return out << std::hex << "[" << s.nearDepth << " " << s.farDepth << " 0x" << s.nearCode << " 0x"
             << s.farCode << " 0x" << s.nearTag << " 0x" << s.farTag << "]";
}

// Segments as the grid builder and earlier cuts leave them: stock class 1,
// fixture class 2, with motion numbers 7 and 9 on their faces.
constexpr std::uint32_t kCutNear = (7u << 8) | kDexTagBuilt;
constexpr std::uint32_t kCutFar = 9u << 8;
Seg Stock(float n, float f) { return {n, f, 0x11, 0x12, kCutNear, kCutFar}; }
Seg Fixture(float n, float f) { return {n, f, 0x21, 0x22, kCutNear | kDexTagFixture, kCutFar}; }

class DexelSegments : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A code is now the class times 16 plus the shade: class 2 with shade 5 gives 0x25.
    CurrentColorMap.slotShift = 4;
    CurrentColorMap.shadeShift = 0;
    CurrentColorMap.shadeMask = 15;
  }
  void TearDown() override {
    DexFreeCell(&cell);
    EngineTest::TearDown();
  }

  void Fill(const std::vector<Seg>& segments) {
    for (const Seg& s : segments)
      DexAppendSegment(&cell, {nullptr, s.nearCode, s.farCode, s.nearDepth, s.farDepth, s.nearTag, s.farTag});
  }

  std::vector<Seg> Chain() const {
    std::vector<Seg> segments;
    for (Dexblock* n = cell; n; n = n->next)
      segments.push_back({n->nearDepth, n->farDepth, n->nearCode, n->farCode, n->nearTag, n->farTag});
    return segments;
  }

  DexCell cell;
};

// New faces of the operations below: shades 5 (near) and 6 (far).
constexpr std::uint16_t kNewNear = 0x15, kNewFar = 0x16;
constexpr std::uint16_t kFixNear = 0x25, kFixFar = 0x26;

struct SpanCase {
  const char* name;
  std::vector<Seg> before;
  float nearDepth, farDepth;
  std::vector<Seg> after;
};

}  // namespace

TEST_F(DexelSegments, StockSpans) {
  // A span that touches or overlaps stock merges with it, and the result takes its end faces from
  // whichever reaches further. Adding 2 to 1 under stock 5 to 2 gives 5 to 1 with the old near
  // face and the new far face. Adding 9 to 1.5 across three segments gives 10 to 1 with both faces
  // old.
  const SpanCase cases[] = {
      {"empty cell", {}, 5, 2, {{5, 2, kNewNear, kNewFar, kDexTagBuilt, 0}}},
      {"behind", {Stock(10, 8)}, 5, 2, {Stock(10, 8), {5, 2, kNewNear, kNewFar, kDexTagBuilt, 0}}},
      {"in front", {Stock(5, 2)}, 10, 8, {{10, 8, kNewNear, kNewFar, kDexTagBuilt, 0}, Stock(5, 2)}},
      {"touching below", {Stock(5, 2)}, 2, 1, {{5, 1, 0x11, kNewFar, kCutNear, 0}}},
      {"touching above", {Stock(5, 2)}, 6, 5, {{6, 2, kNewNear, 0x12, kDexTagBuilt, kCutFar}}},
      {"inside", {Stock(5, 2)}, 4, 3, {Stock(5, 2)}},
      {"covering", {Stock(5, 4)}, 6, 3, {{6, 3, kNewNear, kNewFar, kDexTagBuilt, 0}}},
      {"bridging three",
       {Stock(10, 8), Stock(5, 4), {2, 1, 0x11, 0x1F, kCutNear, 4u << 8}},
       9, 1.5f,
       {{10, 1, 0x11, 0x1F, kCutNear, 4u << 8}}},
      {"swallowing the middle",
       {Stock(10, 8), Stock(6, 5), Stock(4, 3), Stock(1, 0)},
       7, 2,
       {Stock(10, 8), {7, 2, kNewNear, kNewFar, kDexTagBuilt, 0}, Stock(1, 0)}},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.before);
    EXPECT_TRUE(DexAddSpan(&cell, c.nearDepth, c.farDepth, 5, 6));
    EXPECT_EQ(Chain(), c.after);
    // The cases share the cell, so it must be empty before the next Fill appends to it.
    DexFreeCell(&cell);
  }
}

TEST_F(DexelSegments, FixtureSpansWrapTheStock) {
  constexpr std::uint32_t kNewFixture = kDexTagBuilt | kDexTagFixture;
  // Stock wins over a new fixture span, which is cut to the gaps around it: 8 to 1 across stock 5
  // to 3 leaves 8 to 5 and 3 to 1. A piece that ends on stock takes the shade of that near face in
  // the fixture class, so 0x1A gives 0x2A. A piece that starts under stock keeps the new near
  // shade.
  const SpanCase cases[] = {
      {"empty cell", {}, 8, 1, {{8, 1, kFixNear, kFixFar, kNewFixture, 0}}},
      {"across stock",
       {{5, 3, 0x1A, 0x12, kCutNear, kCutFar}},
       8, 1,
       {{8, 5, kFixNear, 0x2A, kNewFixture, 0},
        {5, 3, 0x1A, 0x12, kCutNear, kCutFar},
        {3, 1, kFixNear, kFixFar, kNewFixture, 0}}},
      {"behind stock", {Stock(9, 7)}, 5, 1, {Stock(9, 7), {5, 1, kFixNear, kFixFar, kNewFixture, 0}}},
      {"inside stock", {Stock(9, 1)}, 5, 3, {Stock(9, 1)}},
      {"starting on the stock face", {Stock(5, 3)}, 5, 1,
       {Stock(5, 3), {3, 1, kFixNear, kFixFar, kNewFixture, 0}}},
      {"extending a fixture up", {Fixture(6, 4)}, 8, 5,
       {{8, 4, kFixNear, 0x22, kNewFixture | (0u << 8), kCutFar}}},
      {"bridging two fixtures", {Fixture(9, 7), Fixture(4, 2)}, 8, 3,
       {{9, 2, 0x21, 0x22, kCutNear | kDexTagFixture, kCutFar}}},
      {"between stock segments",
       {Stock(9, 7), Stock(3, 2)},
       8, 1,
       {Stock(9, 7), {7, 3, kFixNear, 0x21, kNewFixture, 0}, Stock(3, 2),
        {2, 1, kFixNear, kFixFar, kNewFixture, 0}}},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.before);
    EXPECT_TRUE(DexAddClassedSpan(&cell, c.nearDepth, c.farDepth, 5, 6));
    EXPECT_EQ(Chain(), c.after);
    // The fixture flag in the near tag and the class in the near code must agree, also after a
    // merge or a split.
    for (Dexblock* n = cell; n; n = n->next)
      EXPECT_EQ(DexIsFixture(*n), DexCodeInClass(n->nearCode, kDexClassFixture)) << n->nearDepth;
    DexFreeCell(&cell);
  }
}

TEST_F(DexelSegments, NoNodeLeavesTheChainWhole) {
  Fill({Stock(9, 7)});
  // With a zero budget and nc_adex drained until it returns null, the calls below find no node to
  // take.
  NcSetAllocationBudget(0);
  while (nc_adex() != nullptr) {
  }
  EXPECT_FALSE(DexAddSpan(&cell, 5, 1, 5, 6));
  // This needs pieces 12 to 9 and 7 to 1 around the stock; neither may stay behind when the call
  // fails.
  EXPECT_FALSE(DexAddClassedSpan(&cell, 12, 1, 5, 6));
  EXPECT_EQ(Chain(), std::vector<Seg>{Stock(9, 7)});
}

// The cell holds its first segment: with no node left, an empty cell still
// takes a span, and taking the first segment out empties it.
TEST_F(DexelSegments, TheFirstSegmentNeedsNoNode) {
  NcSetAllocationBudget(0);
  while (nc_adex() != nullptr) {
  }
  ASSERT_TRUE(DexAddSpan(&cell, 9, 7, 1, 2));
  EXPECT_EQ(Chain(), (std::vector<Seg>{{9, 7, 0x11, 0x12, kDexTagBuilt, 0}}));
  EXPECT_EQ(DexUnlinkAfter(&cell, nullptr), nullptr);
  EXPECT_TRUE(Chain().empty());
}

// A segment linked in front moves the first one behind it; unlinking the
// first pulls the next one into the cell.
TEST_F(DexelSegments, TheFrontOfTheChainMovesThroughTheCell) {
  Fill({Stock(9, 7), Stock(5, 3)});
  // The new front segment already links to the old first one, so the assignment below has to carry
  // front->next over or the rest of the chain is lost.
  Dexblock* front = DexLinkAfter(&cell, nullptr);
  ASSERT_NE(front, nullptr);
  *front = {front->next, 0x21, 0x22, 12, 10, kCutNear, kCutFar};
  EXPECT_EQ(Chain(), (std::vector<Seg>{{12, 10, 0x21, 0x22, kCutNear, kCutFar}, Stock(9, 7), Stock(5, 3)}));
  // Removes 12 to 10 and 9 to 7, both at the front, so the survivor has to end up in the cell
  // itself.
  DexRemoveIf(&cell, [](const Dexblock& s) { return s.nearDepth > 6; });
  EXPECT_EQ(Chain(), std::vector<Seg>{Stock(5, 3)});
  EXPECT_EQ(static_cast<Dexblock*>(cell)->next, nullptr);
}

TEST_F(DexelSegments, InsertNodeSplitsASegment) {
  Fill({Stock(9, 1)});
  Dexblock* copy = nullptr;
  // Cuts 9 to 1 at depth 4: the original keeps the upper part, the copy gets the lower one, the
  // two new faces share code 0x2B and both tags are duplicated.
  DexInsertNode(cell, 4, 0x2B, &copy);
  ASSERT_NE(copy, nullptr);
  cell->next = copy;
  EXPECT_EQ(Chain(), (std::vector<Seg>{{9, 4, 0x11, 0x2B, kCutNear, kCutFar}, {4, 1, 0x2B, 0x12, kCutNear, kCutFar}}));
}

TEST_F(DexelSegments, CodesFollowTheColourDepth) {
  EXPECT_EQ(DexCode(9, 14), 0xE9);
  EXPECT_TRUE(DexCodeInClass(0x1F, kDexClassStock));
  EXPECT_FALSE(DexCodeInClass(0x20, kDexClassStock));
  CurrentColorMap.slotShift = 5;
  // With a shift of 5, 2 * 32 + 31 is 0x5F, and 0x3F, which is class 3 at a shift of 4, falls in
  // class 1.
  EXPECT_EQ(DexCode(31, 2), 0x5F);
  EXPECT_TRUE(DexCodeInClass(0x3F, kDexClassStock));
  EXPECT_FALSE(DexCodeInClass(0xFFFF, kDexClassStock));
}

// A two-tone comparison code needs more than 8 bits; the split keeps it.
TEST_F(DexelSegments, InsertNodeKeepsTheWholeCode) {
  Fill({Stock(9, 1)});
  Dexblock* copy = nullptr;
  DexInsertNode(cell, 4, 0x0C5A, &copy);
  ASSERT_NE(copy, nullptr);
  cell->next = copy;
  EXPECT_EQ(cell->farCode, 0x0C5A);
  EXPECT_EQ(copy->nearCode, 0x0C5A);
}
