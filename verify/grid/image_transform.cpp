/*
 * Builds a view's matrix from its rotation, scale, grid size and pan, then carries points through
 * it; the matrix must be set again after any of these changes.
 */
#include "verify/grid/image_transform.h"

#include "graphics/graphics_context.h"

void SetImageTransform(ViewGraphicsContext* window) {
  float* m = window->imageTransform;
  const float scale = window->viewScale;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      const bool rotation = row < 3 && column < 3;
      m[row * 4 + column] = rotation ? window->viewMatrix[row * 4 + column] : 0.0f;
      if (rotation && scale != 1.0f) m[row * 4 + column] *= scale;
    }
  // With gridWidth 200 and panX 30, the model origin lands at x 70. m[14] stays 0, so depth gets
  // no shift.
  m[12] = window->gridWidth * 0.5f - window->panX;
  m[13] = window->gridHeight * 0.5f - window->panY;
  m[15] = 1.0f;
}

void NcImagePoint(const ViewGraphicsContext* window, const float p[3], bool withTranslation, double out[3]) {
  const float* m = window->imageTransform;
  for (int i = 0; i < 3; ++i)
    out[i] = m[i] * p[0] + m[4 + i] * p[1] + m[8 + i] * p[2] + (withTranslation ? m[12 + i] : 0.0f);
}
