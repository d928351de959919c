#include "engine/engine_state.h"
#include "engine/toolpath.h"
#include "verify/pick/picking.h"

const ClMotion* FindClMotionById(int number, const ClTool** tool) {
  *tool = nullptr;
  if (number == 0) return nullptr;
  for (const ClTool* group = ncEngine.toolpath; group != nullptr; group = group->next)
    for (const ClMotion* motion = group->firstMotion; motion != nullptr; motion = motion->next)
      if (motion->number == number) {
        *tool = group;
        return motion;
      }
  return nullptr;
}
