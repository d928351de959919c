// The engine's heap wrappers and node pools: free lists of the scan
// converter nodes and of Dexblock segments. Nodes given back go to the free
// lists, never to the heap; Dexblock nodes are carved from chunks of
// kDexChunkNodes (graphics/dexel_link.h), which their links address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/dexblock.h"
#include "engine/scan_nodes.h"

struct ClMotion;
struct ClMotionAttr;

// Plain heap allocation; none on failure (callers report).
void* nc_malloc(std::size_t size);
// Returns a block to the heap; the size is ignored. A null pointer is logged.
void nc_free(std::size_t size, void* pointer);

// A zero-filled record of T from nc_malloc, or none.
template <class T>
T* NcAllocZeroed() {
  void* block = nc_malloc(sizeof(T));
  if (block != nullptr) std::memset(block, 0, sizeof(T));
  return static_cast<T*>(block);
}
template <class T>
void NcFree(T* record) {
  nc_free(sizeof(T), record);
}
// Motions and their state records go back to their pools (NcFreeMotion).
template <>
void NcFree(ClMotion* record) = delete;
template <>
void NcFree(ClMotionAttr* record) = delete;

// Motion records and their modal state records, zero-filled, from pools
// carved in chunks; none when the heap ran out. Each counts as one
// allocation of the budget below. The pools keep what they once took.
ClMotion* NcNewMotion();
ClMotionAttr* NcNewMotionAttr();
// Returns a motion, with its state record if it has one, to the pools.
void NcFreeMotion(ClMotion* motion);

pbucket_x* nc_apbx();
pbucket_y* nc_apby();
psegment* nc_apseg();
pedge* nc_ape();
phedge* nc_aph();
Dexblock* nc_adex();

// With wholeChain set the node heads a chain linked through its next
// pointers, and the whole chain goes back at once.
void nc_fpbx(pbucket_x* node, bool wholeChain);
void nc_fpby(pbucket_y* node, bool wholeChain);
void nc_fpseg(psegment* node, bool wholeChain);
void nc_fpe(pedge* node, bool wholeChain);
void nc_fph(phedge* node, bool wholeChain);
void nc_fdex(Dexblock* node, bool wholeChain);

// Pre-fills the scan-converter free lists; false when the heap ran out.
bool nc_iall();

// Empties every free list and returns the pooled nodes and the Dexblock
// chunks to the heap. Only while no pooled node is in use: at start-up and
// at exit.
void ResetNodePools();
// How many times the pools have been reset: a chain kept across a reset
// is gone, and its holder forgets it without freeing it.
std::uint32_t NodePoolResets();

// Allocation budget for tests of out-of-memory paths: after `count` further
// successful nc_malloc calls every call fails. A negative count lifts it.
void NcSetAllocationBudget(long count);
