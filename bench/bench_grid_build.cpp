// Building the dexel grids alone, as a run starts: the verdict model of a
// 100 x 80 x 20 mm box stock (its 1000 x 800 cell grid) and a top view of
// the largest size over a box stock larger than it. Each build starts from
// empty cells; freeing them is not timed.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/engine_state.h"
#include "engine/primitive_solids.h"
#include "engine/solids_list.h"
#include "graphics/graphics_context.h"
#include "verify/cut/verdict_model.h"
#include "verify/grid/image_transform.h"
#include "verify/view/dexel_grid.h"
#include "verify/view/view_images.h"

namespace {

void StartWithBoxStock(const BoxPrimitive& box) {
  NcResetEngine();
  ncEngine.settings.LogFile = "/dev/null";
  ncEngine.settings.InchUnits = 0;
  auto* stock = static_cast<pslist*>(std::calloc(1, sizeof(pslist)));
  stock->solid = NcCreateBoxSolid(&box);
  stock->solidType = kNcSolidStock;
  ncEngine.solids = stock;
}

void BM_VerdictModelBuild(benchmark::State& state) {
  StartWithBoxStock({{0, 0, -20}, {100, 80, 0}});
  for (auto _ : state) {
    if (!BuildEngineVerdictModel()) {
      state.SkipWithError("no verdict model");
      break;
    }
    state.PauseTiming();
    FreeVerdictModel();
    state.ResumeTiming();
  }
  FreeSolidsList();
}
BENCHMARK(BM_VerdictModelBuild)->Unit(benchmark::kMillisecond);

void BM_TopViewGridBuild(benchmark::State& state) {
  StartWithBoxStock({{-10, -10, 0}, {kMaxGridColumns + 10.0f, kMaxGridRows + 10.0f, 50}});
  ViewGraphicsContext view;
  for (auto _ : state) {
    state.PauseTiming();
    FreeDexelGridCells(&view);
    SizeViewGrid(&view, kMaxGridColumns, kMaxGridRows);
    view.panX = kMaxGridColumns * 0.5f;
    view.panY = kMaxGridRows * 0.5f;
    SetImageTransform(&view);
    state.ResumeTiming();
    if (!BuildWindowDexelGrid(&view)) {
      state.SkipWithError("no grid");
      break;
    }
  }
  FreeDexelGridCells(&view);
  FreeSolidsList();
}
BENCHMARK(BM_TopViewGridBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
