/*
 * Carries a record's tip and axis through the view's image transform and passes them, with the
 * current tool's solids and a cut context, to the sweep rasterizer.
 */
#include "verify/view/solid_tool_image.h"

#include <cmath>

#include "engine/engine_state.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/cut/sweep_rasterizer.h"
#include "verify/grid/floor_events.h"

void ShowSolidToolAt(ViewGraphicsContext* window, const ClMotion* record) {
  const ClTool* tool = ncEngine.currentTool;
  if (tool == nullptr || record == nullptr) return;
  const float* m = window->imageTransform;
  double tip[3], axis[3];
  for (int i = 0; i < 3; ++i) {
    tip[i] = m[i] * record->tip[0] + m[4 + i] * record->tip[1] + m[8 + i] * record->tip[2] + m[12 + i];
    // The axis is a direction, so the translation in m[12] to m[14] is left out.
    axis[i] = m[i] * record->axis[0] + m[4 + i] * record->axis[1] + m[8 + i] * record->axis[2];
  }
  // Scaling in the transform changes the axis length; a zero axis is passed on undivided.
  const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  if (length > 0.0)
    for (double& v : axis) v /= length;
  MakeCurrentWindow(window);
  NcCutContext context;
  NcFloorReports().cutContext(context);
  NcSweepToolImage(context, window, tip[0], tip[1], tip[2], axis[0], axis[1], axis[2], tool->toolSolid,
                   ncEngine.holderHidden ? nullptr : tool->holderSolids, tool->turningInsert != 0);
}
