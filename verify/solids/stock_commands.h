// The stock and fixture commands: a box or cylinder from the values of the
// stock dialogs (ncEngine.boxCorners, ncEngine.cylinderValues), appended to
// the solids list with the current solid type, marked as made by the user.
#pragma once

#include <cstdint>
#include <string>

// The values the stock and fixture dialogs leave for the next solid: its
// type, the box's two corners, the cylinder's two axis end points and
// diameter.
void NcSetNextSolidType(std::uint16_t solidType);
void NcSetBoxCorners(const float (&corners)[6]);
void NcSetCylinderValues(const float (&values)[7]);

// Why the pending box or cylinder values cannot make a solid; "" when
// they can. The dialogs ask before they close, so that nothing is given
// up for values that will be refused.
std::string BoxRefusal();
std::string CylinderRefusal();

// Refuses a box with a zero extent in the status line.
void NcCreateBox();
// Refuses a cylinder of zero diameter or zero length in the status line.
void NcCreateCylinder();
