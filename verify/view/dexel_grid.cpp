/*
 * Connects the engine's state to the grid builder, which gets its input through a context instead
 * of reading the engine itself. The context carries the solids, the display flags and the
 * callbacks that shade, merge design spans, draw and show. A full build makes the verdict model
 * first and then the grids of all listed views; a single-window build leaves the model alone.
 */
#include "verify/view/dexel_grid.h"

#include "engine/engine_state.h"
#include "verify/cut/verdict_model.h"
#include "verify/grid/grid_build.h"
#include "verify/view/design_compare.h"
#include "verify/view/view_image_calls.h"
#include "verify/view/view_images.h"

namespace {

void DrawWholeImage(ViewGraphicsContext* window, bool withTool) {
  DrawStockImage(window, false, false, withTool, 0, 0, 0, 0);
}

// The flags are copied when the context is made, so it is built afresh for each call and not kept.
NcGridBuildContext EngineGridBuild() {
  NcGridBuildContext context;
  context.solids = ncEngine.solids;
  context.compareDisplay = ncEngine.compareDisplay != 0;
  context.zoomPass = ncEngine.zoomPass != 0;
  context.image = NcViewImageCalls();
  context.insertCompareSpan = &InsertCompareSpan;
  context.drawImage = &DrawWholeImage;
  context.showImage = &BlitWindow;
  return context;
}

}  // namespace

bool BuildEngineVerdictModel(float cellsAcross) {
  NcVerdictBuild build;
  build.solids = ncEngine.solids;
  build.metric = ncEngine.settings.InchUnits == 0;
  build.cellsAcross = cellsAcross;
  return BuildVerdictModel(build);
}

bool BuildDexelGrids(float modelCellsAcross) {
  const NcGridBuildContext context = EngineGridBuild();
  // The comparison display merges the design into the views' chains; the
  // verdict model's stock stays as the cuts left it.
  if (!context.compareDisplay && !BuildEngineVerdictModel(modelCellsAcross)) return false;
  return NcBuildDexelGrids(context, ncEngine.viewList);
}

bool BuildWindowDexelGrid(ViewGraphicsContext* window) {
  return NcBuildWindowDexelGrid(EngineGridBuild(), window);
}
