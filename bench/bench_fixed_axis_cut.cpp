// Speed of the fixed-axis cut on one core: a 1000 x 800 view of a box stock
// that fills it, a flat end mill about 80 pixels wide, 1 mm feed moves in
// a raster pattern that goes deeper on each pass.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/engine_state.h"
#include "engine/mill_tool_solid.h"
#include "engine/primitive_solids.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "verify/cut/fixed_axis_cut.h"
#include "verify/grid/dexel_grid.h"
#include "verify/view/view_images.h"

namespace {

constexpr int kWidth = 1000, kHeight = 800;
constexpr float kScale = 8.0f;                        // pixels a millimetre
constexpr float kStockX = 124.0f, kStockY = 99.0f;    // millimetres
constexpr float kStockTop = 60.0f;
constexpr float kToolDiameter = 10.0f;                // 80 pixels
constexpr float kFeed = 1.0f;
constexpr float kStepOver = 8.0f;
constexpr float kPassDepth = 0.5f;

// The view, stock and tool, and the raster toolpath walked one motion at
// a time.
class RasterCut {
 public:
  RasterCut() {
    InitEngineGlobals();
    ApplyLoadedSettings();
    InitEngineTables();
    ncEngine.settings.LogFile = "/dev/null";
    view_.viewScale = kScale;
    view_.panX = kWidth * 0.5f - 4.0f;  // model (0, 0) at pixel (4, 4)
    view_.panY = kHeight * 0.5f - 4.0f;
    SizeViewGrid(&view_, kWidth, kHeight);
    float* m = view_.imageTransform;
    for (int i : {0, 5, 10}) m[i] = kScale;
    m[12] = m[13] = 4.0f;
    ncEngine.viewList = &view_;
    auto* stock = static_cast<pslist*>(std::calloc(1, sizeof(pslist)));
    const BoxPrimitive box{{0, 0, 0}, {kStockX, kStockY, kStockTop}};
    stock->solid = NcCreateBoxSolid(&box);
    stock->solidType = kNcSolidStock;
    ncEngine.solids = stock;
    cutter_.D = cutter_.D2 = kToolDiameter;
    cutter_.H = cutter_.H2 = 30.0f;
    tool_.cutter = &cutter_;
    tool_.toolSolid = NcCreateMillToolSolid(&cutter_, 40.0, 24, nullptr, nullptr);
    Rebuild();
  }

  ~RasterCut() {
    FreeDexelGridCells(&view_);
    FreeSolid(tool_.toolSolid);
    FreeSolidsList();
    ncEngine.viewList = nullptr;
  }

  bool Ready() const { return tool_.toolSolid != nullptr; }

  // Cuts the next motion of the raster.
  void Step() {
    ClMotion start = At(x_, y_, z_);
    x_ += direction_ * kFeed;
    if (x_ < 0.0f || x_ > kStockX) {
      direction_ = -direction_;
      x_ += direction_ * kFeed;
      y_ += kStepOver;
      if (y_ > kStockY) {
        y_ = 0.0f;
        z_ -= kPassDepth;
      }
    }
    ClMotion end = At(x_, y_, z_);
    CutFixedAxisMotion(&tool_, &start, &end);
  }

  bool WornDown() const { return z_ < 5.0f; }

  void Rebuild() {
    FreeDexelGridCells(&view_);
    BuildDexelGrids();
    x_ = 0.0f, y_ = 0.0f, z_ = kStockTop - kPassDepth, direction_ = 1.0f;
  }

  // Cells under the tool's swept outline in one motion.
  static double CellsPerMotion() {
    const double r = kToolDiameter * 0.5 * kScale;
    return M_PI * r * r + 2.0 * r * kFeed * kScale;
  }

 private:
  static ClMotion At(float x, float y, float z) {
    ClMotion motion{};
    motion.tip[0] = x, motion.tip[1] = y, motion.tip[2] = z;
    motion.axis[2] = 1.0f;
    return motion;
  }

  ViewGraphicsContext view_;
  ClCutter cutter_{};
  ClTool tool_{};
  float x_ = 0, y_ = 0, z_ = 0, direction_ = 1;
};

void BM_FixedAxisCut(benchmark::State& state) {
  RasterCut cut;
  if (!cut.Ready()) {
    state.SkipWithError("no tool solid");
    return;
  }
  for (auto _ : state) {
    cut.Step();
    if (cut.WornDown()) {
      state.PauseTiming();
      cut.Rebuild();
      state.ResumeTiming();
    }
  }
  const double motions = static_cast<double>(state.iterations());
  state.counters["motions_per_s"] = benchmark::Counter(motions, benchmark::Counter::kIsRate);
  state.counters["cells_per_s"] =
      benchmark::Counter(motions * RasterCut::CellsPerMotion(), benchmark::Counter::kIsRate);
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_FixedAxisCut)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
