/*
 * Feeds hand-built solids lists to the function that rebuilds the stock and fixture assemblies of
 * a mill model, then inspects the resulting tree. The list nodes point at primitives on the test's
 * stack, linked from last to first. The same list is applied twice, to show that parts are
 * replaced and do not pile up, and an empty list then clears them.
 */
#include "machine/setup_stock_parts.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "machine/tests/support/machine_builders.h"
#include "machine/tests/support/mill_fixture.h"

namespace {

class StockPartsTest : public MillTest {
 protected:
  // A node of the verifier's solids list, without a built solid.
  pslist Node(std::uint16_t primitiveType, void* primitive, std::uint16_t solidType, pslist* next = nullptr) {
    return pslist{next, nullptr, primitive, primitiveType, solidType, 0, 0};
  }
  Assembly* Part(std::int32_t type) { return tree_->FindByType(type); }
  // Counts over the whole tree, so a leftover duplicate is seen, which a lookup of a single part
  // by type would miss.
  int PartCount(std::int32_t type) {
    AssemblyList all(10);
    tree_->CollectAssemblies(all, true);
    int count = 0;
    for (Model* assembly : all) count += assembly->GetAssemblyType() == type ? 1 : 0;
    return count;
  }
};

// A box stock, a cylinder fixture and a design part: the part is left out,
// the others replace the machine's stock and fixture on its table, and a
// second update replaces them again.
TEST_F(StockPartsTest, SolidsBecomeTheStockAndFixtureOfTheTable) {
  // The corners are given high one first, while the bounding box below must still come out as low
  // and high.
  BoxPrimitive box{{2, 1.5f, -9}, {-2, -1.5f, -11}};
  CylinderPrimitive cylinder{{0, 0, -12}, {0, 0, -11}, 3};
  BoxPrimitive part{{0, 0, 0}, {1, 1, 1}};
  // Built back to front because each node needs the address of the one after it.
  pslist third = Node(kNcPrimBox, &part, kNcSolidDesign);
  pslist second = Node(kNcPrimCylinder, &cylinder, kNcSolidFixture, &third);
  pslist first = Node(kNcPrimBox, &box, kNcSolidStock, &second);
  for (int update = 0; update < 2; ++update) {
    ReplaceStockAndFixtureParts(*tree_, &first, 0);
    EXPECT_EQ(PartCount(kStockAssembly), 1);
    EXPECT_EQ(PartCount(kFixtureAssembly), 1);
  }
  // Looked up only after both updates, as an update may replace the assemblies an earlier pointer
  // refers to.
  Assembly* stock = Part(kStockAssembly);
  Assembly* fixture = Part(kFixtureAssembly);
  ASSERT_NE(stock, nullptr);
  ASSERT_NE(fixture, nullptr);
  EXPECT_TRUE(stock->name == "Stock");
  EXPECT_EQ(stock->owner, Part(kTable));
  ASSERT_EQ(stock->components.GetCount(), 1);
  const Model* block = stock->components.GetAt(0);
  // Still numbered 1 after two updates, and the cylinder 2, so the numbering does not carry on
  // from one update to the next.
  EXPECT_TRUE(block->name == "BoxStock_1");
  EXPECT_EQ(block->owner, stock);
  ExpectNear(Vector3(block->bbox.xmin, block->bbox.ymin, block->bbox.zmin), Vector3(-2, -1.5f, -11), "low");
  ExpectNear(Vector3(block->bbox.xmax, block->bbox.ymax, block->bbox.zmax), Vector3(2, 1.5f, -9), "high");
  ASSERT_EQ(fixture->components.GetCount(), 1);
  const Model* round = fixture->components.GetAt(0);
  EXPECT_TRUE(round->name == "CylStock_2");
  EXPECT_NEAR(round->bbox.zmax - round->bbox.zmin, 1, 1e-4);
  EXPECT_NEAR(round->bbox.xmax, 3, 0.05);

  // A null list empties both assemblies but keeps them in the tree.
  ReplaceStockAndFixtureParts(*tree_, nullptr, 0);
  ASSERT_NE(Part(kStockAssembly), nullptr);
  EXPECT_EQ(Part(kStockAssembly)->components.GetCount(), 0);
  EXPECT_EQ(Part(kFixtureAssembly)->components.GetCount(), 0);
}

}  // namespace
