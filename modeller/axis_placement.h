// The matrix that places a solid built along its local z axis: the local
// origin goes to point and the local z axis along direction. The origin and
// (0, 0, 1) give the identity.
#pragma once

#include "foundation/matrix4.h"
#include "foundation/vector3.h"

Matrix4 PlaceAlongAxis(const Vector3& point, const Vector3& direction);
