// Turning toolpaths written in the XY plane.
#pragma once

// Moves a turning toolpath drawn in the XY plane, and the solids with it,
// into the engine's turning plane.
void AlignTurningSetup();
