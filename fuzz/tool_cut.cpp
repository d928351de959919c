#include "fuzz/tool_cut.h"

#include <algorithm>
#include <memory>

#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_image.h"
#include "graphics/pixel_transfer.h"
#include "verify/view/dexel_grid.h"
#include "verify/grid/image_transform.h"
#include "verify/run/motion_cuts.h"
#include "verify/solids/stock_commands.h"
#include "verify/view/view_images.h"

namespace {

constexpr int kViewSize = 64;
constexpr float kPixelsPerUnit = 4.0f;
// The verdict model's cells across the stock: as coarse as the view, so
// that an input costs a small grid, not a full-size model.
constexpr float kModelCellsAcross = 64.0f;

ClMotion PoseAt(float x, float y, float z) {
  ClMotion pose{};
  pose.tip[0] = x, pose.tip[1] = y, pose.tip[2] = z;
  pose.axis[2] = 1.0f;
  pose.sameAxis = 1;
  return pose;
}

}  // namespace

void FuzzCutShortMotion(pslist* toolSolid, pslist* holderSolids) {
  if (toolSolid == nullptr && holderSolids == nullptr) return;
  auto view = std::make_unique<ViewGraphicsContext>();
  SizeViewGrid(view.get(), kViewSize, kViewSize);
  view->memoryContext = CreateMemoryContext();
  view->bitmap = CreateWindowBitmap(view.get(), kViewSize, kViewSize);
  view->previousBitmap = SelectBitmap(view->memoryContext, view->bitmap);
  view->viewScale = kPixelsPerUnit;
  ViewGraphicsContext* const others = ncEngine.viewList;
  ncEngine.viewList = view.get();

  ncEngine.currentSolidType = kNcSolidStock;
  const float stock[6] = {-4, -4, -4, 4, 4, 0};
  std::copy(stock, stock + 6, ncEngine.boxCorners);
  NcCreateBox();
  SetImageTransform(view.get());
  if (BuildDexelGrids(kModelCellsAcross)) {
    SetImageTransform(view.get());
    ClCutter cutter{};
    ClTool tool{};
    tool.cutter = &cutter;
    tool.toolSolid = toolSolid;
    tool.holderSolids = holderSolids;
    ClMotion start = PoseAt(-1, 0, 1), end = PoseAt(1, 0.5f, -1);
    start.next = &end;
    CutFixedAxisMotion(&tool, &start, &end);
  }
  ncEngine.viewList = others;
  DestroyWindowContext(view.get());
}
