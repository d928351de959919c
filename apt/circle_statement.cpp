#include "apt/circle_statement.h"

#include "apt/arc_motions.h"

// Held arcs are not read yet: the move is rejected.
std::int16_t ProcessCircle(const std::string&, float, float, float, float, float, float, std::int32_t) {
  return kArcBadParameter;
}
