#include "foundation/mat4d.h"

#include <cmath>
#include <limits>
#include <utility>

#include "foundation/matrix_cofactors.h"

namespace {

void SetIdentity(double m[16]) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

bool FitsInFloat(double value) {
  return std::fabs(value) <= std::numeric_limits<float>::max();
}

}  // namespace

bool Mat4dInvert(double destination[16], const double source[16]) {
  double cofactor[16];
  const double determinant = MatrixCofactors(source, cofactor);
  if (determinant == 0.0 || !std::isfinite(determinant)) return true;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) destination[4 * i + j] = cofactor[4 * j + i] / determinant;
  return false;
}

bool Mat4dInvertFloat(float destination[16], const float source[16]) {
  double inverse[16];
  Mat4dFromFloat(inverse, source);
  if (Mat4dInvert(inverse, inverse)) return true;
  for (double value : inverse)
    if (!FitsInFloat(value)) return true;
  Mat4dToFloat(destination, inverse);
  return false;
}

void Mat4dCopy(double destination[16], const double source[16]) {
  for (int i = 0; i < 16; ++i) destination[i] = source[i];
}

void Mat4dToFloat(float destination[16], const double source[16]) {
  for (int i = 0; i < 16; ++i) destination[i] = static_cast<float>(source[i]);
}

void Mat4dFromFloat(double destination[16], const float source[16]) {
  for (int i = 0; i < 16; ++i) destination[i] = source[i];
}

void Mat4dMultiply(double m[16], const double t[16]) {
  double product[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += t[4 * r + k] * m[4 * k + c];
      product[4 * r + c] = sum;
    }
  Mat4dCopy(m, product);
}

void Mat4dScale(double m[16], double factor) {
  if (factor == 1.0) return;
  double scale[16];
  SetIdentity(scale);
  scale[0] = scale[5] = scale[10] = factor;
  Mat4dMultiply(m, scale);
}

void Mat4dTranslate(double m[16], double dx, double dy, double dz) {
  if (dx == 0.0 && dy == 0.0 && dz == 0.0) return;
  double translation[16];
  SetIdentity(translation);
  translation[12] = dx;
  translation[13] = dy;
  translation[14] = dz;
  Mat4dMultiply(m, translation);
}

void Mat4dRotate(double m[16], double angle, char axis) {
  if (angle == 0.0) return;
  // The two axes that turn, in the order that makes the turn counter-clockwise
  // seen from the positive end of the named axis.
  int first, second;
  switch (axis) {
    case 'x': first = 1; second = 2; break;
    case 'y': first = 2; second = 0; break;
    case 'z': first = 0; second = 1; break;
    default: return;
  }
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  double rotation[16];
  SetIdentity(rotation);
  rotation[5 * first] = c;
  rotation[4 * first + second] = s;
  rotation[4 * second + first] = -s;
  rotation[5 * second] = c;
  Mat4dMultiply(m, rotation);
}

void Mat4dTranspose(double m[16]) {
  for (int r = 1; r < 4; ++r)
    for (int c = 0; c < r; ++c) std::swap(m[4 * r + c], m[4 * c + r]);
}
