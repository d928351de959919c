/*
 * Keeps the transform that takes model points to pixels, on a stack inside the current context.
 * Points are row vectors and matrices are sixteen floats row by row, with the translation in
 * elements 12 to 14, so a factor multiplied in from the left acts on the point first. Scaling,
 * rotating and translating build a small matrix and multiply it into the top slot, while the
 * projection setters overwrite that slot and so belong before them. ProjectToScreen combines the
 * slot with the viewport centre, which follows the drawing size.
 */
#include "graphics/matrix_stack.h"

#include <cmath>
#include <cstring>

#include "graphics/graphics_context.h"

namespace {

// Reads the context without a null test, so callers check it first. The pointer leads into the
// stack itself, and writes through it change the top in place.
float* TopMatrix() {
  MatrixStack& stack = CurrentGraphicsContext->matrixStack;
  return stack.slots[stack.top];
}

void Identity(float m[16]) {
  std::memset(m, 0, 16 * sizeof(float));
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void CentreViewport() {
  CurrentGraphicsContext->viewportCentre[0] = CurrentGraphicsContext->drawingWidth / 2.0f;
  CurrentGraphicsContext->viewportCentre[1] = CurrentGraphicsContext->drawingHeight / 2.0f;
}

// target := m x target.
void MultiplyInto(const float m[16], float target[16]) {
  // Built aside because the old target values are still needed for later rows.
  float product[16];
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += m[row * 4 + k] * target[k * 4 + col];
      product[row * 4 + col] = sum;
    }
  std::memcpy(target, product, sizeof product);
}

}  // namespace

void PushMatrix() {
  if (CurrentGraphicsContext == nullptr) return;
  MatrixStack& stack = CurrentGraphicsContext->matrixStack;
  if (stack.top == kMatrixStackSlots - 1) {
    ++stack.ignoredPushes;
    return;
  }
  std::memcpy(stack.slots[stack.top + 1], stack.slots[stack.top], sizeof stack.slots[0]);
  ++stack.top;
}

void PopMatrix() {
  if (CurrentGraphicsContext == nullptr) return;
  MatrixStack& stack = CurrentGraphicsContext->matrixStack;
  // Refused pushes are undone first: after two of them, two pops only bring the count back to 0
  // and the third lowers the top.
  if (stack.ignoredPushes > 0)
    --stack.ignoredPushes;
  else if (stack.top > 0)
    --stack.top;
}

void GetMatrix(float out[16]) {
  if (CurrentGraphicsContext == nullptr) return;
  std::memcpy(out, TopMatrix(), 16 * sizeof(float));
}

void LoadMatrix(const float m[16]) {
  if (CurrentGraphicsContext == nullptr) return;
  std::memcpy(TopMatrix(), m, 16 * sizeof(float));
}

void MultMatrix(const float m[16]) {
  if (CurrentGraphicsContext == nullptr) return;
  MultiplyInto(m, TopMatrix());
}

void RotateMatrixAxis(float target[16], std::int16_t angle, char axis) {
  if (angle == 0) return;
  // The factor is pi / 1800, so 900 gives about 1.5708, a quarter turn. About 'z' that takes the
  // point (1, 0) to (0, 1).
  const float radians = angle * 0.0017453292f;
  const float c = std::cos(radians), s = std::sin(radians);
  float m[16];
  Identity(m);
  switch (axis) {
    case 'x':
      m[5] = c, m[6] = s, m[9] = -s, m[10] = c;
      break;
    case 'y':
      m[0] = c, m[2] = -s, m[8] = s, m[10] = c;
      break;
    case 'z':
      m[0] = c, m[1] = s, m[4] = -s, m[5] = c;
      break;
    default:
      return;
  }
  MultiplyInto(m, target);
}

void RotateAxis(std::int16_t angle, char axis) {
  if (CurrentGraphicsContext == nullptr) return;
  RotateMatrixAxis(TopMatrix(), angle, axis);
}

void ScaleMatrix(float sx, float sy, float sz) {
  if (sx == 1.0f && sy == 1.0f && sz == 1.0f) return;
  float m[16];
  Identity(m);
  m[0] = sx, m[5] = sy, m[10] = sz;
  MultMatrix(m);
}

void TranslateMatrix(float x, float y, float z) {
  if (x == 0.0f && y == 0.0f && z == 0.0f) return;
  float m[16];
  Identity(m);
  m[12] = x, m[13] = y, m[14] = z;
  MultMatrix(m);
}

void SetOrtho(float left, float right, float bottom, float top, float nearZ, float farZ) {
  if (CurrentGraphicsContext == nullptr) return;
  float m[16];
  Identity(m);
  // Maps the bounds to -1 and 1, so the two of a pair must differ. With left 0 and right 200, m[0]
  // is 0.01 and m[12] is -1, which puts x = 50 at -0.5.
  m[0] = 2.0f / (right - left);
  m[5] = 2.0f / (top - bottom);
  m[10] = -2.0f / (farZ - nearZ);
  m[12] = -(right + left) / (right - left);
  m[13] = -(top + bottom) / (top - bottom);
  m[14] = -(farZ + nearZ) / (farZ - nearZ);
  LoadMatrix(m);
  CentreViewport();
}

void SetOrtho2(float left, float right, float bottom, float top) {
  if (CurrentGraphicsContext == nullptr) return;
  float m[16];
  Identity(m);
  m[0] = 2.0f / (right - left);
  m[5] = 2.0f / (top - bottom);
  m[12] = -(right + left) / (right - left);
  m[13] = -(top + bottom) / (top - bottom);
  LoadMatrix(m);
  CentreViewport();
}

void Viewport(int left, int right, int bottom, int top) {
  if (CurrentGraphicsContext == nullptr) return;
  // Both bounds belong to the drawing, hence the 1: 0 to 99 makes 100 pixels.
  CurrentGraphicsContext->drawingWidth = right - left + 1;
  CurrentGraphicsContext->drawingHeight = top - bottom + 1;
  CentreViewport();
}

void ProjectToScreen(float x, float y, float z, float* screenX, float* screenY) {
  *screenX = *screenY = 0.0f;
  if (CurrentGraphicsContext == nullptr) return;
  const float* m = TopMatrix();
  // No division by a fourth coordinate follows, so the top must be an affine matrix. In a 200 by
  // 100 drawing, X = Y = 0 lands on (100.5, 49.5).
  const float X = x * m[0] + y * m[4] + z * m[8] + m[12];
  const float Y = x * m[1] + y * m[5] + z * m[9] + m[13];
  *screenX = (X + 1.0f) * CurrentGraphicsContext->viewportCentre[0] + 0.5f;
  *screenY = (1.0f - Y) * CurrentGraphicsContext->viewportCentre[1] - 0.5f;
}
