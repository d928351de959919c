#include "graphics/matrix_stack.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/graphics_fixture.h"

namespace {

struct Point {
  float x, y, z;
};

// A point through the top matrix as a row vector.
Point Transform(Point p) {
  float m[16];
  GetMatrix(m);
  return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
          p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

void ExpectPoint(Point got, Point want) {
  EXPECT_NEAR(got.x, want.x, 1e-5);
  EXPECT_NEAR(got.y, want.y, 1e-5);
  EXPECT_NEAR(got.z, want.z, 1e-5);
}

class MatrixStackTest : public ::testing::Test {
 protected:
  GraphicsFixture view{400, 300};
  void SetUp() override {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    LoadMatrix(identity);
  }
  int Top() const { return view.context.matrixStack.top; }
};

TEST_F(MatrixStackTest, RotateAxisTurnsRowVectors) {
  struct Case {
    std::int16_t angle;
    char axis;
    Point in, out;
  } cases[] = {
      {900, 'z', {1, 0, 0}, {0, 1, 0}},  {900, 'x', {0, 1, 0}, {0, 0, 1}},
      {900, 'y', {0, 0, 1}, {1, 0, 0}},  {-900, 'z', {1, 0, 0}, {0, -1, 0}},
      {1800, 'x', {0, 1, 0}, {0, -1, 0}}, {900, 'X', {1, 0, 0}, {1, 0, 0}},
      {0, 'z', {1, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    RotateAxis(c.angle, c.axis);
    SCOPED_TRACE(std::string(1, c.axis) + " " + std::to_string(c.angle));
    ExpectPoint(Transform(c.in), c.out);
  }
}

TEST_F(MatrixStackTest, MultipliedMatrixActsBeforeTheTop) {
  TranslateMatrix(10, 0, 0);
  RotateAxis(900, 'z');
  ExpectPoint(Transform({1, 0, 0}), {10, 1, 0});
  ScaleMatrix(1, 2, 1);
  ExpectPoint(Transform({0, 1, 0}), {8, 0, 0});
}

TEST_F(MatrixStackTest, IdentityFactorsLeaveTheTopAlone) {
  float before[16], after[16];
  GetMatrix(before);
  ScaleMatrix(1, 1, 1);
  TranslateMatrix(-0.0f, 0.0f, 0.0f);
  RotateAxis(0, 'x');
  GetMatrix(after);
  EXPECT_EQ(0, std::memcmp(before, after, sizeof before));
}

TEST_F(MatrixStackTest, PushCopiesAndPopRestores) {
  TranslateMatrix(1, 2, 3);
  PushMatrix();
  EXPECT_EQ(Top(), 1);
  ExpectPoint(Transform({0, 0, 0}), {1, 2, 3});
  ScaleMatrix(2, 2, 2);
  PopMatrix();
  EXPECT_EQ(Top(), 0);
  ExpectPoint(Transform({1, 1, 1}), {2, 3, 4});
}

TEST_F(MatrixStackTest, PushesBeyondTheTopAreCountedAndCancelledByPops) {
  for (int i = 0; i < 31; ++i) PushMatrix();
  EXPECT_EQ(Top(), 31);
  TranslateMatrix(5, 0, 0);
  PushMatrix();
  PushMatrix();
  EXPECT_EQ(Top(), 31);
  ExpectPoint(Transform({0, 0, 0}), {5, 0, 0});
  PopMatrix();
  PopMatrix();
  EXPECT_EQ(Top(), 31);
  for (int i = 0; i < 31; ++i) PopMatrix();
  EXPECT_EQ(Top(), 0);
  PopMatrix();
  EXPECT_EQ(Top(), 0);
}

TEST_F(MatrixStackTest, ProjectsThroughViewportCentre) {
  Viewport(0, 399, 0, 299);
  float sx = 0, sy = 0;
  ProjectToScreen(0, 0, 0, &sx, &sy);
  EXPECT_FLOAT_EQ(sx, 200.5f);
  EXPECT_FLOAT_EQ(sy, 149.5f);
  EXPECT_EQ(static_cast<int>(sx), 200);
  EXPECT_EQ(static_cast<int>(sy), 149);
}

TEST_F(MatrixStackTest, PixelOrthoPutsModelOriginAtBottomLeft) {
  struct Case {
    Point model;
    int x, y;
  } cases[] = {{{0, 0, 0}, 0, 299}, {{399, 299, 0}, 399, 0}, {{10, 20, 1e6f}, 10, 279}};
  SetOrtho(0, 400, 0, 300, -1e30f, 1e30f);
  for (const Case& c : cases) {
    float sx = 0, sy = 0;
    ProjectToScreen(c.model.x, c.model.y, c.model.z, &sx, &sy);
    EXPECT_EQ(static_cast<int>(sx), c.x);
    EXPECT_EQ(static_cast<int>(sy), c.y);
  }
}

TEST_F(MatrixStackTest, OrthoMatricesReplaceTheTop) {
  RotateAxis(450, 'z');
  SetOrtho(-1, 3, 0, 8, 2, 6);
  float m[16];
  GetMatrix(m);
  const float want[16] = {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.5f, 0, -0.5f, -1, -2, 1};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], want[i]) << i;
  SetOrtho2(-1, 3, 0, 8);
  GetMatrix(m);
  const float want2[16] = {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 1, 0, -0.5f, -1, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], want2[i]) << i;
  EXPECT_FLOAT_EQ(view.context.viewportCentre[0], 200.0f);
  EXPECT_FLOAT_EQ(view.context.viewportCentre[1], 150.0f);
}

}  // namespace
