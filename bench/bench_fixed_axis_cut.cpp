// Speed of the fixed-axis cut on one core: a flat end mill about 80 pixels
// wide cutting a box stock with 1 mm feed moves in a raster pattern that
// goes deeper on each pass, in a top view and the verdict model that every
// run cuts, and in the model alone; and what two more views add to the
// cost of one, on the same motions, in a shallow facing and in a deep
// pocket, the views alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <time.h>
#include <vector>

#include "engine/engine_state.h"
#include "engine/mill_tool_solid.h"
#include "engine/primitive_solids.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "verify/cut/verdict_model.h"
#include "verify/grid/image_transform.h"
#include "verify/run/motion_cuts.h"
#include "verify/view/dexel_grid.h"
#include "verify/view/view_images.h"

namespace {

constexpr float kStockX = 124.0f, kStockY = 99.0f;  // millimetres
constexpr float kStockTop = 60.0f;
constexpr float kToolDiameter = 10.0f;
constexpr float kFeed = 1.0f;
constexpr float kStepOver = 8.0f;

// The area a raster path clears, level by level down to its floor.
struct Pocket {
  float xLow, xHigh, yLow, yHigh;  // the tool centre's reach
  float passDepth;
  float floor;  // the height below which the tool never goes
};

// Shallow passes over the whole stock, the tool running out past its sides.
constexpr Pocket kFacing{0.0f, kStockX, 0.0f, kStockY, 0.5f, 5.0f};
// Passes of a few millimetres inside walls at least 5 mm thick, 40 mm deep.
constexpr Pocket kDeepPocket{10.0f, kStockX - 10.0f, 10.0f, kStockY - 10.0f, 5.0f, kStockTop - 40.0f};

// The raster toolpath, one motion at a time.
class RasterPath {
 public:
  explicit RasterPath(const Pocket& pocket = kFacing) : pocket_(pocket) { Restart(); }

  // The next motion's end; its start is the previous end.
  ClMotion Next() {
    ++motions_;
    x_ += direction_ * kFeed;
    if (x_ < pocket_.xLow || x_ > pocket_.xHigh) {
      direction_ = -direction_;
      x_ += direction_ * kFeed;
      y_ += kStepOver;
      if (y_ > pocket_.yHigh) {
        y_ = pocket_.yLow;
        z_ -= pocket_.passDepth;
      }
    }
    return Here();
  }
  ClMotion Here() const {
    ClMotion motion{};
    motion.tip[0] = x_, motion.tip[1] = y_, motion.tip[2] = z_;
    motion.axis[2] = 1.0f;
    return motion;
  }
  bool WornDown() const { return z_ < pocket_.floor; }
  int Motions() const { return motions_; }
  void Restart() {
    x_ = pocket_.xLow, y_ = pocket_.yLow, z_ = kStockTop - pocket_.passDepth, direction_ = 1.0f, motions_ = 0;
  }

 private:
  Pocket pocket_;
  float x_, y_, z_, direction_;
  int motions_;
};

// The engine with the box stock and the tool; the views are the caller's.
class CutEngine {
 public:
  CutEngine() {
    NcResetEngine();
    ncEngine.settings.LogFile = "/dev/null";
    auto* stock = static_cast<pslist*>(std::calloc(1, sizeof(pslist)));
    const BoxPrimitive box{{0, 0, 0}, {kStockX, kStockY, kStockTop}};
    stock->solid = NcCreateBoxSolid(&box);
    stock->solidType = kNcSolidStock;
    ncEngine.solids = stock;
    cutter_.D = cutter_.D2 = kToolDiameter;
    cutter_.H = cutter_.H2 = 30.0f;
    tool_.cutter = &cutter_;
    tool_.toolSolid = NcCreateMillToolSolid(&cutter_, 40.0, 24, nullptr, nullptr);
  }
  ~CutEngine() {
    FreeSolid(tool_.toolSolid);
    FreeSolidsList();
    ncEngine.viewList = nullptr;
  }
  bool Ready() const { return tool_.toolSolid != nullptr; }
  void Cut(ClMotion* start, ClMotion* end) { CutFixedAxisMotion(&tool_, start, end); }

 private:
  ClCutter cutter_{};
  ClTool tool_{};
};

// Views of one grid each, cut together.
class ViewSet {
 public:
  ~ViewSet() {
    for (auto& view : views_) FreeDexelGridCells(view.get());
  }

  // A view whose matrix turns by the given tenths of a degree about x, then
  // about z, at `scale` pixels a millimetre, with the stock's centre in the
  // middle of a width x height grid.
  void AddCentred(int width, int height, float scale, std::int16_t tiltX, std::int16_t turnZ) {
    ViewGraphicsContext* view = Add(width, height, scale);
    if (tiltX != 0) RotateMatrixAxis(view->viewMatrix, tiltX, 'x');
    if (turnZ != 0) RotateMatrixAxis(view->viewMatrix, turnZ, 'z');
    SetImageTransform(view);
    const float centre[3] = {kStockX * 0.5f, kStockY * 0.5f, kStockTop * 0.5f};
    double image[3];
    NcImagePoint(view, centre, true, image);
    view->panX = static_cast<float>(image[0] - width * 0.5);
    view->panY = static_cast<float>(image[1] - height * 0.5);
    SetImageTransform(view);
  }

  // A top view with the model's origin at pixel (4, 4).
  void AddCornered(int width, int height, float scale) {
    ViewGraphicsContext* view = Add(width, height, scale);
    view->panX = width * 0.5f - 4.0f;
    view->panY = height * 0.5f - 4.0f;
    SetImageTransform(view);
  }

  // Makes these the engine's views and builds their grids anew, with the
  // verdict model unless the views are to be measured alone.
  void Rebuild(bool withVerdict = true) {
    Activate();
    for (auto& view : views_) FreeDexelGridCells(view.get());
    BuildDexelGrids();
    if (!withVerdict) FreeVerdictModel();
  }
  void Activate() {
    ncEngine.viewList = nullptr;
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
      (*it)->next = ncEngine.viewList;
      ncEngine.viewList = it->get();
    }
  }

 private:
  ViewGraphicsContext* Add(int width, int height, float scale) {
    views_.push_back(std::make_unique<ViewGraphicsContext>());
    ViewGraphicsContext* view = views_.back().get();
    view->viewScale = scale;
    SizeViewGrid(view, width, height);
    return view;
  }

  std::vector<std::unique_ptr<ViewGraphicsContext>> views_;
};

void CountCores(benchmark::State& state) {
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

// Cuts the raster path in the engine's views and model, one motion an
// iteration, on new stock each time the path reaches its floor. The
// counters give the cells under the tool's swept outline at `scale` cells
// a millimetre.
void CutRaster(benchmark::State& state, CutEngine& engine, ViewSet& views, float scale) {
  if (!engine.Ready()) {
    state.SkipWithError("no tool solid");
    return;
  }
  views.Rebuild();
  RasterPath path;
  for (auto _ : state) {
    ClMotion start = path.Here();
    ClMotion end = path.Next();
    engine.Cut(&start, &end);
    if (path.WornDown()) {
      state.PauseTiming();
      views.Rebuild();
      path.Restart();
      state.ResumeTiming();
    }
  }
  const double r = kToolDiameter * 0.5 * scale;
  const double cellsPerMotion = M_PI * r * r + 2.0 * r * kFeed * scale;
  const double motions = static_cast<double>(state.iterations());
  state.counters["motions_per_s"] = benchmark::Counter(motions, benchmark::Counter::kIsRate);
  state.counters["cells_per_s"] = benchmark::Counter(motions * cellsPerMotion, benchmark::Counter::kIsRate);
  CountCores(state);
}

// A 1000 x 800 top view of the stock, 8 pixels a millimetre, and the
// verdict model (0.124 mm cells for this 124 mm stock); cells_per_s
// counts the view's.
void BM_FixedAxisCut(benchmark::State& state) {
  CutEngine engine;
  ViewSet top;
  top.AddCornered(1000, 800, 8.0f);
  CutRaster(state, engine, top, 8.0f);
}
BENCHMARK(BM_FixedAxisCut)->Unit(benchmark::kMicrosecond);

// The verdict model alone, without a view: its share of BM_FixedAxisCut.
void BM_VerdictModelCut(benchmark::State& state) {
  CutEngine engine;
  ViewSet none;
  CutRaster(state, engine, none, 1.0f / NcVerdictCellSize(kStockX, true));
}
BENCHMARK(BM_VerdictModelCut)->Unit(benchmark::kMicrosecond);

// The processor time this thread has taken, unaffected by other work on
// a shared machine.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// A zig-zag program of range(0) motions: the facing (range(1) 0) or the
// deep pocket (1), started again on new stock when it reaches its floor.
// Each iteration cuts the whole program; each motion is cut in a top view
// alone, then in a top, an iso and a front view of grids of their own, then
// in an iso view alone, all at 7.5 pixels a millimetre in grids at the size
// limit. three_views_to_one is the time of the three over the time of the
// top view alone; three_views_to_one_iso the same over the iso view alone,
// the program's first view.
void BM_ThreeViewsToOne(benchmark::State& state) {
  constexpr float kScale = 7.5f;
  const int programMotions = static_cast<int>(state.range(0));
  CutEngine engine;
  if (!engine.Ready()) {
    state.SkipWithError("no tool solid");
    return;
  }
  constexpr std::int16_t kIsoTilt = -547, kIsoTurn = -450, kFrontTilt = -900;
  ViewSet one, three, oneIso;
  one.AddCentred(kMaxGridColumns, kMaxGridRows, kScale, 0, 0);
  three.AddCentred(kMaxGridColumns, kMaxGridRows, kScale, 0, 0);
  three.AddCentred(kMaxGridColumns, kMaxGridRows, kScale, kIsoTilt, kIsoTurn);
  three.AddCentred(kMaxGridColumns, kMaxGridRows, kScale, kFrontTilt, 0);
  oneIso.AddCentred(kMaxGridColumns, kMaxGridRows, kScale, kIsoTilt, kIsoTurn);
  const auto newStock = [&] {
    one.Rebuild(false);
    three.Rebuild(false);
    oneIso.Rebuild(false);
  };
  RasterPath path(state.range(1) != 0 ? kDeepPocket : kFacing);
  std::chrono::nanoseconds oneTime{}, threeTime{}, isoTime{};
  for (auto _ : state) {
    state.PauseTiming();
    newStock();
    path.Restart();
    state.ResumeTiming();
    for (int motion = 0; motion < programMotions; ++motion) {
      ClMotion start = path.Here();
      ClMotion end = path.Next();
      const auto t0 = ThreadTime();
      one.Activate();
      engine.Cut(&start, &end);
      const auto t1 = ThreadTime();
      three.Activate();
      engine.Cut(&start, &end);
      const auto t2 = ThreadTime();
      oneIso.Activate();
      engine.Cut(&start, &end);
      const auto t3 = ThreadTime();
      oneTime += t1 - t0;
      threeTime += t2 - t1;
      isoTime += t3 - t2;
      if (path.WornDown()) {
        state.PauseTiming();
        newStock();
        path.Restart();
        state.ResumeTiming();
      }
    }
  }
  const double motions = static_cast<double>(state.iterations()) * programMotions;
  const double oneSeconds = std::chrono::duration<double>(oneTime).count();
  const double threeSeconds = std::chrono::duration<double>(threeTime).count();
  if (oneSeconds > 0.0) {
    state.counters["three_views_to_one"] = threeSeconds / oneSeconds;
    state.counters["one_view_motions_per_s"] = motions / oneSeconds;
  }
  if (threeSeconds > 0.0) state.counters["three_view_motions_per_s"] = motions / threeSeconds;
  const double isoSeconds = std::chrono::duration<double>(isoTime).count();
  if (isoSeconds > 0.0) state.counters["three_views_to_one_iso"] = threeSeconds / isoSeconds;
  CountCores(state);
}
BENCHMARK(BM_ThreeViewsToOne)
    ->ArgNames({"motions", "deep"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
