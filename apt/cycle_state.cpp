#include "apt/cycle_state.h"

#include "engine/node_pools.h"

void ResetCycleState(AptCycleState& cycle) {
  CyclePeckGroup* group = cycle.pecks;
  while (group != nullptr) {
    CyclePeckGroup* next = group->next;
    if (group->values != nullptr) nc_free(sizeof(float) * group->valueCount, group->values);
    NcFree(group);
    group = next;
  }
  cycle = AptCycleState{};
}
