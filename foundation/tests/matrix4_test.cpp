/*
 * Checks the float Matrix4: products, rotations, translations and inversion. Points are row
 * vectors, so the left factor of a product acts first and added translations act after what the
 * matrix already holds. RotateAboutAxis instead replaces the whole matrix. An unknown axis or a
 * zero direction leaves the matrix unchanged, whereas a failed Invert returns the identity and
 * reports it through its flag.
 */
#include "foundation/matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/geometry_expect.h"

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

Matrix4 General() {
  Matrix4 m;
  // Has an inverse and no symmetry, and its last column is 0, 0, 0, 1.
  m.Set(2, 1, 0, 0, -1, 3, 1, 0, 0.5f, 0, 4, 0, 7, -2, 3, 1);
  return m;
}

Matrix4 Product(const Matrix4& a, const Matrix4& b) {
  Matrix4 result;
  return Matrix4::Multiply(result, a, b);
}

}  // namespace

TEST(Matrix4, MultiplyIntoAnOperandMatchesMultiplyIntoAnotherMatrix) {
  const Matrix4 a = General(), b = General().Transposed();
  const Matrix4 expected = Product(a, b);
  Matrix4 intoA = a, intoB = b;
  // The destination is also an operand, so storing each element as it is computed would spoil
  // values still needed.
  Matrix4::Multiply(intoA, intoA, b);
  Matrix4::Multiply(intoB, a, intoB);
  ExpectMatrixNear(intoA.m, expected.m, 0);
  ExpectMatrixNear(intoB.m, expected.m, 0);
  EXPECT_FLOAT_EQ(expected.m[0], 2 * 2 + 1 * 1);  // row 0 . row 0
  // Row 3 of a is (7, -2, 3, 1), and column 1 of b is row 1 of General, (-1, 3, 1, 0), which gives
  // -7 - 6 + 3 = -10.
  EXPECT_FLOAT_EQ(expected.m[12 + 1], 7 * -1 + -2 * 3 + 3 * 1);
}

TEST(Matrix4, AddedTransformsActAfterTheHeldOne) {
  Matrix4 m;
  m.RotateAboutAxis(kHalfPi, 2);
  m.Translate(10, 0, 0);
  ExpectNear(Transformed(Vector3(1, 0, 0), m), Vector3(10, 1, 0));
  // The direction is not brought to unit length first: 2 times 1.5 raises z by 3.
  m.TranslateAlong(Vector3(0, 0, 2), 1.5f);
  ExpectNear(Transformed(Vector3(1, 0, 0), m), Vector3(10, 1, 3));
  m.ClearTranslation();
  ExpectNear(Transformed(Vector3(1, 0, 0), m), Vector3(0, 1, 0));
}

TEST(Matrix4, RotateAboutAxisReplacesTheMatrix) {
  const struct {
    int axis;
    Vector3 in, out;
  } cases[] = {
      {2, {1, 0, 0}, {0, 1, 0}},
      {1, {0, 0, 1}, {1, 0, 0}},
      {0, {0, 1, 0}, {0, 0, -1}},  // the x rotation turns the other way
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis);
    // Starting from a filled matrix shows whether anything of the old content survives.
    Matrix4 m = General();
    m.RotateAboutAxis(kHalfPi, c.axis);
    ExpectNear(Transformed(c.in, m), c.out);
    EXPECT_EQ(m.m[15], 1.0f);
  }
  for (int axis : {-1, 3}) {
    Matrix4 m = General();
    m.RotateAboutAxis(kHalfPi, axis);
    ExpectMatrixNear(m.m, General().m, 0);
  }
}

TEST(Matrix4, InvertTimesMatrixIsTheIdentity) {
  const Matrix4 m = General();
  // Expanding along the first row gives 24 + 4.5 = 28.5; the third term drops out because its
  // entry is 0.
  EXPECT_NEAR(m.Determinant(), 2 * (12 - 0) - 1 * (-4 - 0.5), 1e-9);
  bool inverted = false;
  const Matrix4 inverse = m.Invert(&inverted);
  EXPECT_TRUE(inverted);
  ExpectMatrixNear(Product(m, inverse).m, Matrix4().m, 1e-6);
  ExpectMatrixNear(Product(inverse, m).m, Matrix4().m, 1e-6);
}

TEST(Matrix4, InvertOfASingularMatrixIsTheIdentityAndSaysSo) {
  Matrix4 zeroRow = General();
  zeroRow.m[4] = zeroRow.m[5] = zeroRow.m[6] = 0;
  Matrix4 equalRows = General();
  // Row 2 becomes a copy of row 0, so the matrix is singular without a row of zeros.
  for (int c = 0; c < 4; ++c) equalRows.m[8 + c] = equalRows.m[c];
  Matrix4 tiny;  // its inverse overflows a float
  tiny.Set(1e-39f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  Matrix4 notANumber = General();
  // Comparisons with NaN are false, so looking for a zero determinant alone would miss this
  // matrix.
  notANumber.m[5] = std::nanf("");

  for (const Matrix4& m : {zeroRow, equalRows, tiny, notANumber}) {
    // Starts with the opposite of the expected answer, so Invert has to write the flag on failure
    // too.
    bool inverted = true;
    const Matrix4 inverse = m.Invert(&inverted);
    EXPECT_FALSE(inverted);
    ExpectMatrixNear(inverse.m, Matrix4().m, 0);
  }
  EXPECT_EQ(zeroRow.Determinant(), 0.0);
}

TEST(Matrix4, RotateOntoTurnsFromOntoToAboutThePoint) {
  const Vector3 point(1, 2, 3);
  // Opposite directions have a zero cross product, which gives no axis to turn about, so they need
  // one chosen in another way. The oblique pair tries this away from the coordinate axes.
  const struct {
    const char* name;
    Vector3 from, to;
  } cases[] = {
      {"same", {0, 0, 2}, {0, 0, 1}},
      {"perpendicular", {1, 0, 0}, {0, 3, 0}},
      {"oblique", {1, 0, 0}, {1, 1, 0}},
      {"opposite", {0, 0, 1}, {0, 0, -1}},
      {"opposite oblique", {1, 2, -2}, {-1, -2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix4 m;
    m.RotateOnto(point, c.from, c.to);
    Vector3 turned = c.from, unitTo = c.to;
    // from and to may differ in length and only their directions have to meet, so both are scaled
    // to 1 before the comparison.
    turned.Normalize();
    unitTo.Normalize();
    turned.TransformDirection(m);
    ExpectNear(turned, unitTo);
    ExpectNear(Transformed(point, m), point);
    EXPECT_NEAR(m.Determinant(), 1.0, 1e-5);
  }

  // Directions that already agree must leave a filled matrix exactly as it was.
  Matrix4 m = General();
  m.RotateOnto(point, Vector3(0, 1, 0), Vector3(0, 1, 0));
  ExpectMatrixNear(m.m, General().m, 0);
}

TEST(Matrix4, RotateOntoWithAZeroDirectionChangesNothing) {
  Matrix4 m = General();
  m.RotateOnto(Vector3(1, 2, 3), Vector3(0, 0, 0), Vector3(0, 1, 0));
  ExpectMatrixNear(m.m, General().m, 0);
}

TEST(Matrix4, CopyTwiceFillsBothDestinations) {
  Matrix4 first, second;
  first.CopyTwice(second, General());
  ExpectMatrixNear(first.m, General().m, 0);
  ExpectMatrixNear(second.m, General().m, 0);
  Matrix4 sum;
  // The nested calls compute General + General - General, with sum as the destination of both.
  Matrix4::Subtract(sum, Matrix4::Add(sum, first, second), General());
  ExpectMatrixNear(sum.m, General().m, 0);
}
