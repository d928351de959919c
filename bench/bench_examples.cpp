// The bundled examples as kolbrane_run takes them with --views top,iso,front
// (and with top,iso, the set a job opens with, and top alone) at the largest
// grid: each run starts the engine, makes the views, reads the program,
// builds the grids and the verdict model and cuts to the end. The log goes
// to a scratch directory of its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/graphics_context.h"
#include "tools/offscreen_run.h"

namespace {

void BM_Example(benchmark::State& state, const char* example, std::vector<std::string> views) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kolbrane-bench-examples-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string program = std::string(KOLBRANE_EXAMPLES) + "/" + example;
  for (auto _ : state)
    if (!RunClProgramOffscreen(program, (dir / "run.out").string(), views, kMaxGridColumns, kMaxGridRows)) {
      state.SkipWithError("the example could not be read");
      break;
    }
  fs::remove_all(dir);
}
const std::vector<std::string> kThreeViews = {"top", "iso", "front"};
const std::vector<std::string> kTopAndIso = {"top", "iso"};
const std::vector<std::string> kTop = {"top"};
BENCHMARK_CAPTURE(BM_Example, five_axis_ball, "five-axis-ball.apt", kThreeViews)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Example, pocket_and_holes, "pocket-and-holes.apt", kThreeViews)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Example, turned_shaft, "turned-shaft.apt", kThreeViews)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Example, five_axis_ball_top_iso, "five-axis-ball.apt", kTopAndIso)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Example, pocket_and_holes_top_iso, "pocket-and-holes.apt", kTopAndIso)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Example, turned_shaft_top_iso, "turned-shaft.apt", kTopAndIso)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Example, five_axis_ball_top, "five-axis-ball.apt", kTop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Example, pocket_and_holes_top, "pocket-and-holes.apt", kTop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Example, turned_shaft_top, "turned-shaft.apt", kTop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
