#include "verify/motion_coincidence.h"

#include "apt/toolpath.h"

// Without windows to compare in, no motion needs multi-axis cutting.
bool TestMoveUnchanged(ClMotion*, ClMotion* end) {
  if (end != nullptr) end->samePoint = end->sameAxis = 0;
  return false;
}
