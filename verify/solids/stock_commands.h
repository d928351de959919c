// The stock and fixture commands: a box or cylinder from the values of the
// stock dialogs (ncEngine.boxCorners, ncEngine.cylinderValues), appended to
// the solids list with the current solid type.
#pragma once

// Refuses a box with a zero extent in the status line.
void NcCreateBox();
// Refuses a cylinder of zero diameter or zero length in the status line.
void NcCreateCylinder();
