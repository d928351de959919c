// Transforms built from a line (a point and a direction).
#pragma once

#include "foundation/matrix4.h"
#include "foundation/vector3.h"

// Turns points by angle degrees about the line through point with direction
// factor x direction, counter-clockwise seen from the tip of the direction.
// A zero direction gives the identity.
Matrix4 MakeLineRotation(const Vector3& point, const Vector3& direction, float angle,
                         float factor = 1.0f);

// Moves the line onto the z axis: point to the origin, direction onto +z.
// A zero direction gives the translation alone. The inverse places a solid
// built along z on the line.
Matrix4 MakeAxisAlignment(const Vector3& point, const Vector3& direction);
