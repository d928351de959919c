#include "verify/multi_axis_cut.h"

#include "verify/engine_state.h"

// Motions that turn the tool cut nothing yet: the motion is finished as it
// is, without sub-steps.
void CutMultiAxisMotion(ClTool*, ClMotion*, ClMotion*) {}

void SweepMotionAllWindows() {
  if (ncEngine.subSteps > 0) --ncEngine.subSteps;
}
