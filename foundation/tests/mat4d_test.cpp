/*
 * Checks 4x4 double matrices held as flat arrays of sixteen, stored row by row and applied to row
 * vectors, so the translation sits in elements 12 to 14. Scaling, translating and rotating change
 * the array in place and put the new factor in front, so the last one added acts on a point first.
 * The inversion functions return true on failure and then leave the destination as it was. The
 * last test compares the x rotation with that of the float Matrix4.
 */
#include "foundation/mat4d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/matrix4.h"
#include "support/geometry_expect.h"

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
const Mat4d kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Not symmetric, and with 0.25 in the last column, so swapped rows and columns or a column taken
// for granted would show.
const Mat4d kGeneral = {2, 1, 0, 0.25, -1, 3, 1, 0, 0.5, 0, 4, 0, 7, -2, 3, 1};

void Fill(double m[16], const double source[16]) { Mat4dCopy(m, source); }

// The row vector (x, y, z, 1) times m.
void TransformPoint(const double m[16], const double in[3], double out[3]) {
  // There is no division by a fourth coordinate, so this holds for matrices whose last column is
  // 0, 0, 0, 1.
  for (int c = 0; c < 3; ++c) out[c] = in[0] * m[c] + in[1] * m[4 + c] + in[2] * m[8 + c] + m[12 + c];
}

void Product(const double a[16], const double b[16], double out[16]) {
  // Mat4dMultiply overwrites its first argument, so b is copied there first. out must not be the
  // same array as a, or the copy would destroy a.
  Fill(out, b);
  Mat4dMultiply(out, a);
}

}  // namespace

TEST(Mat4d, InvertsIntoAnotherArrayOrInPlace) {
  Mat4d inverse, inPlace, product;
  EXPECT_FALSE(Mat4dInvert(inverse, kGeneral));
  Product(kGeneral, inverse, product);
  ExpectMatrixNear(product, kIdentity, 1e-12);

  Fill(inPlace, kGeneral);
  EXPECT_FALSE(Mat4dInvert(inPlace, inPlace));
  ExpectMatrixNear(inPlace, inverse, 0);

  EXPECT_FALSE(Mat4dInvert(inverse, kIdentity));
  ExpectMatrixNear(inverse, kIdentity, 0);
}

TEST(Mat4d, SingularMatrixLeavesTheDestinationUntouched) {
  Mat4d zeroRow, equalColumns, notFinite;
  Fill(zeroRow, kGeneral);
  zeroRow[8] = zeroRow[9] = zeroRow[10] = zeroRow[11] = 0;
  Fill(equalColumns, kGeneral);
  // Column 2 becomes a copy of column 0, which makes the matrix singular without any row of zeros.
  for (int r = 0; r < 4; ++r) equalColumns[4 * r + 2] = equalColumns[4 * r];
  Fill(notFinite, kGeneral);
  // An infinite entry has to be reported in the same way as a singular matrix.
  notFinite[0] = INFINITY;

  for (const double* singular : {zeroRow, equalColumns, notFinite}) {
    Mat4d destination;
    Fill(destination, kGeneral);
    EXPECT_TRUE(Mat4dInvert(destination, singular));
    ExpectMatrixNear(destination, kGeneral, 0);
  }
}

TEST(Mat4d, InvertFloatWritesOnlyOnSuccess) {
  Matrix4 source;
  source.Set(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1);
  Matrix4 destination = source;
  EXPECT_FALSE(Mat4dInvertFloat(destination.m, source.m));
  // The diagonal holds the reciprocals of 2, 4 and 8, and the last row is -1/2, -2/4 and -3/8.
  // These are exact in floats, so the tolerance can be 0.
  const float expected[16] = {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1};
  ExpectMatrixNear(destination.m, expected, 0);

  Matrix4 tiny;  // invertible in doubles, but not within floats
  // The inverse would need 1e39, above the largest float of about 3.4e38.
  tiny.Set(1e-39f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  source.m[5] = 0;
  for (const Matrix4& singular : {source, tiny}) {
    Matrix4 untouched = source;
    EXPECT_TRUE(Mat4dInvertFloat(untouched.m, singular.m));
    ExpectMatrixNear(untouched.m, source.m, 0);
  }
}

TEST(Mat4d, IdleFactorsLeaveTheMatrixBitForBit) {
  const struct {
    const char* name;
    void (*apply)(double* m);
  } cases[] = {
      {"scale 1", [](double* m) { Mat4dScale(m, 1.0); }},
      {"translate zero", [](double* m) { Mat4dTranslate(m, 0.0, -0.0, 0.0); }},
      {"rotate 0", [](double* m) { Mat4dRotate(m, 0.0, 'z'); }},
      {"rotate -0", [](double* m) { Mat4dRotate(m, -0.0, 'x'); }},
      {"upper-case axis", [](double* m) { Mat4dRotate(m, 1.0, 'X'); }},
  };
  for (const auto& c : cases) {
    Mat4d m;
    Fill(m, kGeneral);
    c.apply(m);
    // Comparing bytes also tells 0 from -0, which an ordinary comparison would not. The upper-case
    // case turns by a real angle, so it passes only if 'X' is not taken as an axis.
    EXPECT_EQ(std::memcmp(m, kGeneral, sizeof m), 0) << c.name;
  }
}

TEST(Mat4d, RotationsTurnCounterClockwiseSeenFromTheAxis) {
  const struct {
    char axis;
    double in[3], out[3];
  } cases[] = {
      {'z', {1, 0, 0}, {0, 1, 0}},
      {'x', {0, 1, 0}, {0, 0, 1}},
      {'y', {0, 0, 1}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis);
    Mat4d m;
    Fill(m, kIdentity);
    Mat4dRotate(m, kHalfPi, c.axis);
    double out[3];
    TransformPoint(m, c.in, out);
    ExpectNear(out, c.out, 1e-15);
  }
}

TEST(Mat4d, EachNewFactorActsFirst) {
  Mat4d m;
  Fill(m, kIdentity);
  Mat4dTranslate(m, 10, 0, 0);
  Mat4dRotate(m, kHalfPi, 'z');
  Mat4dScale(m, 2);
  // Scaling takes (1, 0, 0) to (2, 0, 0), the quarter turn to (0, 2, 0) and the translation to
  // (10, 2, 0).
  const double in[3] = {1, 0, 0}, expected[3] = {10, 2, 0};
  double out[3];
  TransformPoint(m, in, out);
  ExpectNear(out, expected, 1e-14);
}

TEST(Mat4d, TransposeAndFloatRoundTrip) {
  Mat4d m;
  Fill(m, kGeneral);
  Mat4dTranspose(m);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(m[4 * r + c], kGeneral[4 * c + r]);

  float narrow[16];
  Mat4d wide;
  // The entries of kGeneral, 0.25 and 0.5 included, have exact float values, so the round trip
  // loses nothing.
  Mat4dToFloat(narrow, kGeneral);
  Mat4dFromFloat(wide, narrow);
  ExpectMatrixNear(wide, kGeneral, 0);
}

TEST(Mat4d, FloatAndDoubleXRotationsTurnOppositeWays) {
  Matrix4 single;
  single.RotateAboutAxis(float(kHalfPi), 0);
  Mat4d wide;
  Fill(wide, kIdentity);
  Mat4dRotate(wide, kHalfPi, 'x');
  // The transpose of a rotation is its inverse, so a match with it means the two turn opposite
  // ways.
  Mat4dTranspose(wide);
  ExpectMatrixNear(single.m, wide, 1e-7);
}
