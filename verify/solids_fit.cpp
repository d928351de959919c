#include "verify/solids_fit.h"

// Windows keep their pan and scale for now.
void SolidsBoundingBox(ViewGraphicsContext*) {}
