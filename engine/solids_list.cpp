#include "engine/solids_list.h"

#include "engine/engine_state.h"

void NcPrependSolids(pslist* chain) {
  if (chain == nullptr) return;
  pslist* last = chain;
  while (last->next != nullptr) last = last->next;
  last->next = ncEngine.solids;
  ncEngine.solids = chain;
}

int NcCountUserMadeSolids() {
  int count = 0;
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) count += node->userMade;
  return count;
}

bool NcHasStockSolid() {
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    if (node->solidType == kNcSolidStock) return true;
  return false;
}

void NcAppendSolid(pslist* node) {
  pslist** link = &ncEngine.solids;
  while (*link != nullptr) link = &(*link)->next;
  *link = node;
}
