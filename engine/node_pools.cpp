/*
 * Recycles the engine's small records through free lists instead of returning each one to the
 * heap. Scan converter nodes are allocated one by one, Dexblocks are carved from aligned, numbered
 * chunks, and motions with their state records come from growing pools. A request tries its free
 * list first and turns to the heap when that is empty. One allocation budget runs through all
 * three ways and can make them fail on purpose. A reset frees the listed scan nodes and the
 * Dexblock chunks but leaves the motion pools alone.
 */
#include "engine/node_pools.h"

#include <cstdlib>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/messages.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"

namespace {

// Negative means no limit, 0 refuses, and a positive value is the number of allocations still
// granted.
long allocationBudget = -1;

// A singly linked stack of free nodes threaded through their next field.
template <class Node>
struct FreeList {
  Node* head = nullptr;

  Node* Pop() {
    Node* node = head;
    if (node != nullptr) head = node->next;
    return node;
  }

  void Push(Node* node, bool wholeChain) {
    Node* last = node;
    if (wholeChain)
      while (last->next != nullptr) last = last->next;
    // A single node has its old next overwritten; a chain A, B pushed onto C gives A, B, C. The
    // node must not be null, which Release checks first.
    last->next = head;
    head = node;
  }

  // Fits only nodes that were allocated singly; a Dexblock lies inside a chunk and cannot be freed
  // by itself.
  void ReleaseToHeap() {
    while (Node* node = Pop()) NcFree(node);
  }
};

FreeList<pbucket_x> freeBucketsX;
FreeList<pbucket_y> freeBucketsY;
FreeList<psegment> freeSegments;
FreeList<pedge> freeEdges;
FreeList<phedge> freeHedges;
FreeList<Dexblock> freeDexblocks;

// The Dexblock chunks' first nodes by chunk number; number 0 stands for
// no segment. Never destroyed: the chunks stay reachable until the exit.
std::vector<unsigned char*>& dexChunkNodes = *new std::vector<unsigned char*>{nullptr};
// Number 0 is taken, so the highest number that fits in the bits left beside the slot is also the
// greatest count of chunks.
constexpr std::size_t kDexMostChunks = (std::size_t{1} << (32 - kDexSlotBits)) - 1;

// Counts one allocation against the test budget; false when it is spent.
bool TakeAllocation() {
  if (allocationBudget == 0) return false;
  if (allocationBudget > 0) --allocationBudget;
  return true;
}

// Records of a trivial type carved from chunks of kPerChunk, with a free
// list threaded through the first word of the free ones. Chunks are never
// returned to the heap.
template <class Record, int kPerChunk>
class RecordPool {
 public:
  Record* Take() {
    if (free_ == nullptr && !Grow()) return nullptr;
    // Charged before the slot is unlinked, so a refusal leaves the free list whole.
    if (!TakeAllocation()) return nullptr;
    Slot* slot = free_;
    free_ = slot->next;
    return new (static_cast<void*>(slot)) Record{};
  }
  // Overwrites the record's first word with the link, so nothing may read the record afterwards.
  void Give(Record* record) { free_ = new (static_cast<void*>(record)) Slot{free_}; }

 private:
  struct Slot {
    Slot* next;
  };
  struct Chunk {
    Chunk* link;
    alignas(Record) unsigned char slots[kPerChunk][sizeof(Record)];
  };
  static_assert(sizeof(Record) >= sizeof(Slot) && alignof(Record) >= alignof(Slot));

  bool Grow() {
    auto* chunk = static_cast<Chunk*>(std::malloc(sizeof(Chunk)));
    if (chunk == nullptr) return false;
    chunk->link = chunks_;
    chunks_ = chunk;
    // Going down from the last slot leaves slot 0 on top, so a new chunk is handed out in
    // ascending address order.
    for (int i = kPerChunk; i-- > 0;) Give(reinterpret_cast<Record*>(chunk->slots[i]));
    return true;
  }

  Slot* free_ = nullptr;
  Chunk* chunks_ = nullptr;
};

RecordPool<ClMotion, 1024> motionPool;
RecordPool<ClMotionAttr, 1024> motionAttrPool;

template <class Node>
Node* Allocate(FreeList<Node>& list, StringId failure) {
  // A recycled node still holds its old contents, and its next still points into the free list, so
  // the caller has to set the fields it uses. It costs no budget either.
  if (Node* node = list.Pop()) return node;
  Node* node = static_cast<Node*>(nc_malloc(sizeof(Node)));
  if (node == nullptr) WriteLogText(LookupString(failure));
  return node;
}

template <class Node>
void Release(FreeList<Node>& list, Node* node, bool wholeChain, StringId nullMessage) {
  if (node == nullptr) {
    WriteLogText(LookupString(nullMessage));
    return;
  }
  list.Push(node, wholeChain);
}

template <class Node>
bool Prefill(FreeList<Node>& list, int count, const char* kindName) {
  for (int i = 0; i < count; ++i) {
    Node* node = static_cast<Node*>(nc_malloc(sizeof(Node)));
    if (node == nullptr) {
      WriteLogText(FormatText(NcText(IDS_NC_IALL_NO_MEMORY), kindName));
      // Nodes pushed before the failure stay on the list and remain usable.
      return false;
    }
    node->next = nullptr;
    list.Push(node, false);
  }
  return true;
}

}  // namespace

void* nc_malloc(std::size_t size) {
  if (allocationBudget == 0) return nullptr;
  void* block = std::malloc(size);
  // A failed malloc leaves the budget as it was.
  if (block != nullptr) TakeAllocation();
  return block;
}

void nc_free(std::size_t, void* pointer) {
  if (pointer == nullptr) {
    WriteLogText(LookupString(IDS_NC_FREE_NULL));
    return;
  }
  std::free(pointer);
}

void NcSetAllocationBudget(long count) { allocationBudget = count; }

ClMotion* NcNewMotion() { return motionPool.Take(); }
ClMotionAttr* NcNewMotionAttr() { return motionAttrPool.Take(); }

void NcFreeMotion(ClMotion* motion) {
  if (motion == nullptr) return;
  // The state record must belong to this motion alone; given back twice, it would be handed out
  // twice.
  if (motion->attr != nullptr) motionAttrPool.Give(motion->attr);
  motionPool.Give(motion);
}

pbucket_x* nc_apbx() { return Allocate(freeBucketsX, IDS_NC_APBX_NO_MEMORY); }
pbucket_y* nc_apby() { return Allocate(freeBucketsY, IDS_NC_APBY_NO_MEMORY); }
psegment* nc_apseg() { return Allocate(freeSegments, IDS_NC_APSEG_NO_MEMORY); }
pedge* nc_ape() { return Allocate(freeEdges, IDS_NC_APE_NO_MEMORY); }
phedge* nc_aph() { return Allocate(freeHedges, IDS_NC_APH_NO_MEMORY); }

namespace {

// A chunk at a multiple of kDexChunkBytes with its number in its header,
// its nodes pushed on the free list; false when none could be had.
bool AddDexChunk() {
  if (dexChunkNodes.size() > kDexMostChunks || !TakeAllocation()) return false;
  void* block = nullptr;
  if (posix_memalign(&block, kDexChunkBytes, kDexChunkAllocation) != 0) return false;
  auto* chunk = static_cast<unsigned char*>(block);
  const auto number = static_cast<std::uint32_t>(dexChunkNodes.size());
  std::memcpy(chunk, &number, sizeof number);
  dexChunkNodes.push_back(chunk + kDexChunkHeaderBytes);
  // push_back may move the array, so the published pointer is set again after each new chunk.
  ncDexChunkNodes = dexChunkNodes.data();
  // Pushed in ascending address order, so the chunk's last node goes first.
  auto* nodes = reinterpret_cast<Dexblock*>(chunk + kDexChunkHeaderBytes);
  for (std::size_t i = 0; i < kDexChunkNodes; ++i)
    freeDexblocks.Push(new (static_cast<void*>(nodes + i)) Dexblock{}, false);
  return true;
}

}  // namespace

Dexblock* nc_adex() {
  // The budget is charged once per chunk, not per node.
  if (freeDexblocks.head == nullptr && !AddDexChunk()) {
    WriteLogText(LookupString(IDS_NC_ADEX_NO_MEMORY));
    return nullptr;
  }
  return freeDexblocks.Pop();
}

void nc_fpbx(pbucket_x* node, bool wholeChain) {
  Release(freeBucketsX, node, wholeChain, IDS_NC_FPBX_NULL);
}
void nc_fpby(pbucket_y* node, bool wholeChain) {
  Release(freeBucketsY, node, wholeChain, IDS_NC_FPBY_NULL);
}
void nc_fpseg(psegment* node, bool wholeChain) {
  Release(freeSegments, node, wholeChain, IDS_NC_FPSEG_NULL);
}
void nc_fpe(pedge* node, bool wholeChain) { Release(freeEdges, node, wholeChain, IDS_NC_FPE_NULL); }
void nc_fph(phedge* node, bool wholeChain) {
  Release(freeHedges, node, wholeChain, IDS_NC_FPH_NULL);
}
void nc_fdex(Dexblock* node, bool wholeChain) {
  Release(freeDexblocks, node, wholeChain, IDS_NC_FDEX_NULL);
}

bool nc_iall() {
  return Prefill(freeBucketsX, 110, "pbucket_x") && Prefill(freeBucketsY, 500, "pbucket_y") &&
         Prefill(freeSegments, 110, "segment") && Prefill(freeEdges, 110, "pedge") &&
         Prefill(freeHedges, 5000, "phedge");
}

namespace {
std::uint32_t nodePoolResets = 0;
}  // namespace

void ResetNodePools() {
  ++nodePoolResets;
  freeBucketsX.ReleaseToHeap();
  freeBucketsY.ReleaseToHeap();
  freeSegments.ReleaseToHeap();
  freeEdges.ReleaseToHeap();
  freeHedges.ReleaseToHeap();
  // The free list runs through the chunks' own memory, so it is dropped before they are freed.
  freeDexblocks.head = nullptr;
  for (std::size_t number = 1; number < dexChunkNodes.size(); ++number)
    nc_free(kDexChunkAllocation, dexChunkNodes[number] - kDexChunkHeaderBytes);
  // Entry 0 stays, and numbering restarts at 1.
  dexChunkNodes.resize(1);
  ncDexChunkNodes = dexChunkNodes.data();
}

std::uint32_t NodePoolResets() { return nodePoolResets; }
