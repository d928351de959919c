/*
 * Fits a window's pan and scale to the scene as its view matrix shows it. Solid vertices are
 * measured first, while the table matrix is still the identity; toolpath tips follow, each through
 * the turns accumulated so far. The resulting image bounds give the scale, and the scale then
 * gives the pan.
 */
#include "verify/solids/solids_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_state.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"

namespace {

struct ImageBounds {
  // Starts inverted, so the first point sets both limits, and bounds that took no point still have
  // min above max.
  float min[2] = {1e30f, 1e30f};
  float max[2] = {-1e30f, -1e30f};

  // Widens by p taken through the 3 x 3 part of t, then the view matrix.
  void Add(const float v[16], const float t[16], const float p[3]) {
    float q[3];
    for (int j = 0; j < 3; ++j) q[j] = p[0] * t[j] + p[1] * t[4 + j] + p[2] * t[8 + j];
    for (int j = 0; j < 2; ++j) {
      const float image = v[j] * q[0] + v[4 + j] * q[1] + v[8 + j] * q[2];
      min[j] = std::min(min[j], image);
      max[j] = std::max(max[j], image);
    }
  }
};

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

void SolidsBoundingBox(ViewGraphicsContext* window) {
  if (window == nullptr || window->gridWidth == 0) return;
  const float* v = window->viewMatrix;
  float t[16];
  std::copy(kIdentity, kIdentity + 16, t);
  ImageBounds bounds;
  for (pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    for (SolidFace* face = node->solid; face != nullptr; face = face->next)
      ForEachEdgeUse(face, [&](SolidEdgeUse* use) { bounds.Add(v, t, use->vertex->point); });
  // Table rotations add up along the toolpath.
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* m = tool->firstMotion; m != nullptr; m = m->next) {
      // The turn is added before this motion's own tip is measured. Its step is negated and cut to
      // whole tenths, so 12.34 degrees becomes -123.
      if (m->attr != nullptr && m->attr->rotaryStep != 0.0f)
        RotateMatrixAxis(t, static_cast<std::int16_t>(std::trunc(-m->attr->rotaryStep * 10.0f)),
                         m->attr->rotaryAxis);
      bounds.Add(v, t, m->tip);
    }
  // A direction with no points or no extent gets -2 to 2, which keeps the divisions below from a
  // zero or negative span.
  for (int j = 0; j < 2; ++j)
    if (bounds.min[j] >= bounds.max[j]) bounds.min[j] = -2.0f, bounds.max[j] = 2.0f;
  // The tighter direction decides: a grid 800 wide and 600 high with spans 4 and 2 gives 200 and
  // 300, so 200 is taken, times FitFraction.
  const float scale = std::min(window->gridHeight / (bounds.max[1] - bounds.min[1]),
                               window->gridWidth / (bounds.max[0] - bounds.min[0])) *
                      ncEngine.settings.FitFraction;
  window->viewScale = scale;
  // The pan is the middle of the bounds in scaled units: 10 to 30 at scale 5 gives 100.
  window->panX = window->savedPanX = (bounds.min[0] + bounds.max[0]) * scale * 0.5f;
  window->panY = window->savedPanY = (bounds.min[1] + bounds.max[1]) * scale * 0.5f;
}
