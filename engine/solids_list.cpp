#include "engine/solids_list.h"

#include "engine/engine_state.h"

void NcAppendSolid(pslist* node) {
  pslist** link = &ncEngine.solids;
  while (*link != nullptr) link = &(*link)->next;
  *link = node;
}
