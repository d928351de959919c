// Surface: the plane a face lies on, a point and a unit normal.
#pragma once

#include <cstdint>

#include "foundation/matrix4.h"
#include "foundation/vector3.h"
#include "modeller/entity.h"

class Surface : public Entity {
 public:
  // The normal is normalised.
  Surface(const Vector3& point, const Vector3& normal);

  int GetClassCode() const override { return kSurfaceClass; }
  String GetName() const override { return GeneratedName("Surface"); }

  // The point moves with m; the normal becomes the image of point + normal
  // less the image of point.
  void Transform(const Matrix4& m);
  // The segment from start along the unit direction over length: 1 with the
  // crossing point when it meets the plane within the segment; 0 when it
  // misses it or lies in the plane; -1 when it runs parallel off the plane.
  std::int16_t IntersectSegment(const Vector3& start, const Vector3& direction, float length,
                                Vector3& crossing) const;

  Vector3 point;
  Vector3 normal;
};
