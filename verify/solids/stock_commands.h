// The stock and fixture commands: a box or cylinder from the values of the
// stock dialogs (ncEngine.boxCorners, ncEngine.cylinderValues), appended to
// the solids list with the current solid type.
#pragma once

#include <string>

// Why the pending box or cylinder values cannot make a solid; "" when
// they can. The dialogs ask before they close, so that nothing is given
// up for values that will be refused.
std::string BoxRefusal();
std::string CylinderRefusal();

// Refuses a box with a zero extent in the status line.
void NcCreateBox();
// Refuses a cylinder of zero diameter or zero length in the status line.
void NcCreateCylinder();
