#include "foundation/line_rotation.h"

#include <cmath>

#include "foundation/mat4d.h"

namespace {

// The turns that carry a direction (a, b, c) onto +z: Rx about x into the
// xz-plane, then Ry about y onto the axis. A direction along x (within
// 0.0001) skips Rx; a zero direction leaves both as the identity.
struct AxisTurns {
  Mat4d rx = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Mat4d ry = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  AxisTurns(double a, double b, double c) {
    const double d = std::sqrt(b * b + c * c);
    if (d >= 0.0001) {
      rx[5] = rx[10] = c / d;
      rx[6] = b / d;
      rx[9] = -b / d;
    }
    const double length = std::sqrt(a * a + b * b + c * c);
    if (length == 0.0) return;
    ry[0] = ry[10] = d / length;
    ry[2] = a / length;
    ry[8] = -a / length;
  }
};

// Puts the translation by -point first: m = T(-point) x m.
void MovePointToOriginFirst(double m[16], const Vector3& point) {
  Mat4dTranslate(m, -double(point.x), -double(point.y), -double(point.z));
}

Matrix4 ToMatrix4(const double m[16]) {
  Matrix4 result;
  Mat4dToFloat(result.m, m);
  return result;
}

}  // namespace

Matrix4 MakeLineRotation(const Vector3& point, const Vector3& direction, float angle,
                         float factor) {
  const double a = double(factor) * direction.x;
  const double b = double(factor) * direction.y;
  const double c = double(factor) * direction.z;
  if (a == 0.0 && b == 0.0 && c == 0.0) return Matrix4();

  const AxisTurns turns(a, b, c);
  const double t = double(angle) * 3.1415927f * 0.0055555557f;
  const double cosT = std::cos(t), sinT = std::sin(t);
  const Mat4d rz = {cosT, sinT, 0, 0, -sinT, cosT, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Mat4d rxBack, ryBack;
  Mat4dCopy(rxBack, turns.rx);
  Mat4dTranspose(rxBack);
  Mat4dCopy(ryBack, turns.ry);
  Mat4dTranspose(ryBack);

  // T1 x Rx x Ry x Rz x Ry' x Rx' x T2, built from the right: each step puts
  // its factor on the left.
  Mat4d m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Mat4dTranslate(m, point.x, point.y, point.z);
  Mat4dMultiply(m, rxBack);
  Mat4dMultiply(m, ryBack);
  Mat4dMultiply(m, rz);
  Mat4dMultiply(m, turns.ry);
  Mat4dMultiply(m, turns.rx);
  MovePointToOriginFirst(m, point);
  return ToMatrix4(m);
}

Matrix4 MakeAxisAlignment(const Vector3& point, const Vector3& direction) {
  const AxisTurns turns(direction.x, direction.y, direction.z);
  Mat4d m;
  Mat4dCopy(m, turns.ry);
  Mat4dMultiply(m, turns.rx);
  MovePointToOriginFirst(m, point);
  return ToMatrix4(m);
}
