#include "verify/solids/toolpath_stock_fit.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/toolpath.h"
#include "foundation/angle_tenths.h"
#include "graphics/matrix_stack.h"

namespace {

// Calls visit(point) with the tip of every feed move, turned into the frame
// of the table turns made before it (each a turn about y by minus its
// step). Only with a window, whose matrix stack the turns stand for.
template <class Visit>
void ForEachFeedPoint(Visit visit) {
  if (ncEngine.viewList == nullptr) return;
  float table[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  bool turned = false;
  for (ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    for (ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next) {
      const ClMotionAttr* attr = motion->attr;
      if (attr != nullptr && attr->rotaryStep != 0.0f) {
        RotateMatrixAxis(table, NcTenthsOfDegree(-attr->rotaryStep), 'y');
        turned = true;
      }
      if (attr != nullptr && attr->rapid) continue;
      float p[3] = {motion->tip[0], motion->tip[1], motion->tip[2]};
      if (turned) {
        const float x = p[0], y = p[1], z = p[2];
        for (int i = 0; i < 3; ++i) p[i] = x * table[i] + y * table[4 + i] + z * table[8 + i];
      }
      visit(p);
    }
}

}  // namespace

void FitBoxToToolpath() {
  float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
  ForEachFeedPoint([&](const float p[3]) {
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], p[i]);
      high[i] = std::max(high[i], p[i]);
    }
  });
  if (high[0] < low[0])
    for (int i = 0; i < 3; ++i) {
      low[i] = -1.0f;
      high[i] = 1.0f;
    }
  const float margin = ncEngine.settings.BboxOffset;
  for (int i = 0; i < 3; ++i) {
    ncEngine.boxCorners[i] = low[i] - margin;
    ncEngine.boxCorners[3 + i] = high[i] + margin;
  }
}

void FitCylinderToToolpath() {
  float lowZ = 1e30f, highZ = -1e30f, greatestX = 0.0f;
  ForEachFeedPoint([&](const float p[3]) {
    lowZ = std::min(lowZ, p[2]);
    highZ = std::max(highZ, p[2]);
    greatestX = std::max(greatestX, p[0]);
  });
  const float values[7] = {0, 0, lowZ, 0, 0, highZ, 2 * greatestX};
  std::copy(values, values + 7, ncEngine.cylinderValues);
}
