#include "verify/turning_setup.h"

// Turning toolpaths stay in the plane they were written in for now.
void AlignTurningSetup() {}
