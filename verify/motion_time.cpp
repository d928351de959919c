#include "verify/motion_time.h"

#include "apt/toolpath.h"
#include "verify/engine_state.h"

// Only the dwell counts until the travel time is computed here.
void MotionTime(ClTool*, ClMotion*, ClMotion* motion, ClMotionAttr*) {
  motion->time = motion->dwell;
  ncEngine.machiningTime += motion->time;
}
