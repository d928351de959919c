#include "verify/pick/pick_transform.h"

#include <numbers>

#include "foundation/mat4d.h"
#include "graphics/graphics_context.h"

bool NcBuildPickTransform(const ViewGraphicsContext* window, NcPickTransform& transform) {
  // Each factor added acts before those already held: the flip is added
  // first because it acts last.
  double* m = transform.toImage;
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Mat4dCopy(m, identity);
  const double width = window->gridWidth, height = window->gridHeight;
  if (window->flippedView) {
    // x -> width - x, z -> -z, exactly.
    const double flip[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, width, 0, 0, 1};
    Mat4dCopy(m, flip);
  }
  Mat4dTranslate(m, width * 0.5 - window->panX, height * 0.5 - window->panY, 0.0);
  double rotation[16];
  Mat4dFromFloat(rotation, window->viewMatrix);
  for (int i = 12; i < 15; ++i) rotation[i] = 0.0;
  Mat4dMultiply(m, rotation);
  Mat4dScale(m, window->viewScale);
  return !Mat4dInvert(transform.toModel, m);
}
