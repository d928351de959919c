#include "modeller/axis_placement.h"

#include "foundation/line_rotation.h"

Matrix4 PlaceAlongAxis(const Vector3& point, const Vector3& direction) {
  // The foundation's alignment takes the line onto the z axis; placing is
  // its inverse.
  return MakeAxisAlignment(point, direction).Invert();
}
