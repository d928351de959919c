#include "verify/turning_cut.h"

// Turning motions cut nothing yet: the motion is finished as it is.
void CutTurningMotion(ClTool*, ClMotion*, ClMotion*) {}
