/*
 * Checks the node pools of the engine: where nodes come from, in what order released ones return,
 * and what is logged on failure. The tests limit heap allocations with NcSetAllocationBudget, so a
 * node obtained at budget 0 must come from a free list or a chunk already held. The release calls
 * take a flag: true gives back the whole chain linked through next, false a single node. Exact log
 * comparisons rely on each test starting with an empty log and empty pools.
 */
#include "engine/node_pools.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/engine_fixture.h"

using NodePools = EngineTest;

TEST_F(NodePools, OneChunkServesItsSegmentsInDescendingAddressOrder) {
  // One allocation pays for a whole chunk. Its nodes are handed out from the highest address down,
  // and the first request beyond them needs a second chunk and fails.
  NcSetAllocationBudget(1);
  Dexblock* previous = nc_adex();
  ASSERT_NE(previous, nullptr);
  for (std::size_t i = 1; i < kDexChunkNodes; ++i) {
    Dexblock* node = nc_adex();
    ASSERT_EQ(node, previous - 1) << "node " << i;
    previous = node;
  }
  EXPECT_EQ(nc_adex(), nullptr);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"nc_adex: can't alloc 'Dexblock' structure"});
}

// Links are 32-bit chunk and slot numbers: every node of several chunks
// must come back as the pointer that was linked.
TEST_F(NodePools, LinksAcrossChunksLeadBackToTheLinkedNodes) {
  // Two full chunks and two nodes more, so the links also reach into a third chunk.
  std::vector<Dexblock*> nodes(2 * kDexChunkNodes + 2);
  for (Dexblock*& node : nodes) ASSERT_NE(node = nc_adex(), nullptr);
  DexLink head;
  for (Dexblock* node : nodes) {
    node->next = head;
    head = node;
  }
  std::size_t at = nodes.size();
  // Nodes were pushed on the front, so the walk meets them from the last to the first. The count
  // reaching 0 shows that none was lost.
  for (Dexblock* node = head; node != nullptr; node = node->next) ASSERT_EQ(node, nodes[--at]);
  EXPECT_EQ(at, 0u);
  nc_fdex(head, true);
}

TEST_F(NodePools, ReleasedChainIsHandedOutAgainFromItsHead) {
  Dexblock* a = nc_adex();
  Dexblock* b = nc_adex();
  Dexblock* c = nc_adex();
  Dexblock* d = nc_adex();
  a->next = b;
  b->next = c;
  // The chain needs its end mark, because a release with true follows next.
  c->next = nullptr;
  nc_fdex(a, true);
  // A single release goes in front of the chain freed before it, so d comes out first and then a,
  // b and c in their linked order.
  nc_fdex(d, false);
  EXPECT_EQ(nc_adex(), d);
  EXPECT_EQ(nc_adex(), a);
  EXPECT_EQ(nc_adex(), b);
  EXPECT_EQ(nc_adex(), c);
}

TEST_F(NodePools, ScanNodesComeFromTheFreeListBeforeTheHeap) {
  pedge* first = nc_ape();
  pedge* second = nc_ape();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->next = second;
  second->next = nullptr;
  nc_fpe(first, true);
  // From here on only the two released nodes can be served, so the third request fails.
  NcSetAllocationBudget(0);
  EXPECT_EQ(nc_ape(), first);
  EXPECT_EQ(nc_ape(), second);
  EXPECT_EQ(nc_ape(), nullptr);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"nc_ape: can't alloc 'pedge' structure"});
  nc_fpe(first, true);
}

TEST_F(NodePools, EachKindLogsItsOwnFailures) {
  struct Case {
    std::function<bool()> allocateFails;
    std::function<void()> releaseNull;
    const char* allocationText;
    const char* nullText;
  };
  const Case cases[] = {
      {[] { return nc_apbx() == nullptr; }, [] { nc_fpbx(nullptr, false); },
       "nc_apbx: can't alloc 'pbucket_x' structure", "nc_fpbx: NULL pointer"},
      {[] { return nc_apby() == nullptr; }, [] { nc_fpby(nullptr, true); },
       "nc_apby: can't alloc 'pbucket_y' structure", "nc_fpby: NULL pointer"},
      {[] { return nc_apseg() == nullptr; }, [] { nc_fpseg(nullptr, false); },
       "nc_apseg: can't alloc 'psegment' structure", "nc_fpseg: NULL pointer"},
      {[] { return nc_ape() == nullptr; }, [] { nc_fpe(nullptr, false); },
       "nc_ape: can't alloc 'pedge' structure", "nc_fpe:  NULL pointer"},
      {[] { return nc_aph() == nullptr; }, [] { nc_fph(nullptr, false); },
       "nc_ape: can't alloc 'phedge' structure", "nc_fph:  NULL pointer"},
      {[] { return nc_adex() == nullptr; }, [] { nc_fdex(nullptr, true); },
       "nc_adex: can't alloc 'Dexblock' structure", "nc_fdex: NULL pointer"},
  };
  // With no budget and empty free lists the first request of each kind fails. The whole log is
  // compared in order, so the texts must match to the character, spaces included.
  NcSetAllocationBudget(0);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_TRUE(c.allocateFails()) << c.allocationText;
    c.releaseNull();
    expected.push_back(c.allocationText);
    expected.push_back(c.nullText);
  }
  nc_free(8, nullptr);
  expected.push_back("nc_free: null ptr");
  EXPECT_EQ(LogLines(), expected);
}

TEST_F(NodePools, PrefillStopsAtTheFirstKindThatCannotBeFilled) {
  // The budget runs out while segments are being filled. The single log line shows that no later
  // kind is tried after that.
  NcSetAllocationBudget(110 + 500 + 5);
  EXPECT_FALSE(nc_iall());
  EXPECT_EQ(LogLines(), std::vector<std::string>{"nc_iall: can't alloc `segment' structure"});
}

TEST_F(NodePools, PrefilledNodesNeedNoHeap) {
  ASSERT_TRUE(nc_iall());
  NcSetAllocationBudget(0);
  phedge* edges = nullptr;
  // The count is exact: 5000 nodes are ready, and with no budget one more request fails. The same
  // holds for the 500 buckets below.
  for (int i = 0; i < 5000; ++i) {
    phedge* edge = nc_aph();
    ASSERT_NE(edge, nullptr) << i;
    // Linking the nodes lets one call release them all.
    edge->next = edges;
    edges = edge;
  }
  EXPECT_EQ(nc_aph(), nullptr);
  nc_fph(edges, true);
  pbucket_y* buckets = nullptr;
  for (int i = 0; i < 500; ++i) {
    pbucket_y* bucket = nc_apby();
    ASSERT_NE(bucket, nullptr) << i;
    bucket->next = buckets;
    buckets = bucket;
  }
  EXPECT_EQ(nc_apby(), nullptr);
  nc_fpby(buckets, true);
}
