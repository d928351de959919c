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

#include "apt/process_line.h"
#include "engine/engine_state.h"
#include "engine/verification_log.h"
#include "graphics/graphics_context.h"
#include "tools/offscreen_run.h"
#include "verify/run/run_control.h"
#include "verify/run/simulation_input.h"

namespace {

// One run of the program in the named views; false when it could not be
// read.
bool RunExample(const std::string& program, const std::string& logFile, const std::vector<const char*>& names) {
  StartOffscreenEngine(logFile, false, false);
  std::vector<OffscreenView> views;
  ViewGraphicsContext** link = &ncEngine.viewList;
  for (const char* name : names) {
    views.push_back(MakeOffscreenView(name, kMaxGridColumns, kMaxGridRows, false));
    *link = views.back().get();
    link = &views.back()->next;
  }
  const bool read = ReadProgramForVerifier(program, kNcInputClText);
  if (read) {
    NcSimMode();
    RunOffscreen(0);
  }
  CloseLogFile();
  ncEngine.viewList = nullptr;
  views.clear();
  InitReaderTables();
  return read;
}

void BM_Example(benchmark::State& state, const char* example, std::vector<const char*> views) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kolbrane-bench-examples-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string program = std::string(KOLBRANE_EXAMPLES) + "/" + example;
  for (auto _ : state)
    if (!RunExample(program, (dir / "run.out").string(), views)) {
      state.SkipWithError("the example could not be read");
      break;
    }
  fs::remove_all(dir);
}
const std::vector<const char*> kThreeViews = {"top", "iso", "front"};
const std::vector<const char*> kTopAndIso = {"top", "iso"};
const std::vector<const char*> kTop = {"top"};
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
