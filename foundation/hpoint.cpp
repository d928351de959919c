#include "foundation/hpoint.h"

#include "foundation/matrix4.h"
#include "foundation/vector3.h"

HPoint HPoint::Set(const Vector3& v) {
  *this = HPoint(v.x, v.y, v.z, 1.0f);
  return *this;
}

void HPoint::Normalize() {
  if (w == 0.0f) return;
  const double divisor = w;
  x = static_cast<float>(x / divisor);
  y = static_cast<float>(y / divisor);
  z = static_cast<float>(z / divisor);
  w = 1.0f;
}

HPoint HPoint::Transform(const Matrix4& matrix) const {
  const float* m = matrix.m;
  float out[4];
  for (int c = 0; c < 4; ++c)
    out[c] = static_cast<float>(double(x) * m[c] + double(y) * m[4 + c] + double(z) * m[8 + c] +
                                double(w) * m[12 + c]);
  return HPoint(out[0], out[1], out[2], out[3]);
}
