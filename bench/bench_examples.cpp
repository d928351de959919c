// The bundled examples as kolbrane_run takes them with --views top,iso,front
// at the largest grid: each run starts the engine, makes the three views,
// reads the program, builds the grids and cuts to the end. The log goes to
// a scratch directory of its own.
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

// One run of the program in the three views; false when it could not be
// read.
bool RunExample(const std::string& program, const std::string& logFile) {
  StartOffscreenEngine(logFile, false, false);
  std::vector<OffscreenView> views;
  ViewGraphicsContext** link = &ncEngine.viewList;
  for (const char* name : {"top", "iso", "front"}) {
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

void BM_Example(benchmark::State& state, const char* example) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kolbrane-bench-examples-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string program = std::string(KOLBRANE_EXAMPLES) + "/" + example;
  for (auto _ : state)
    if (!RunExample(program, (dir / "run.out").string())) {
      state.SkipWithError("the example could not be read");
      break;
    }
  fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_Example, five_axis_ball, "five-axis-ball.apt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Example, pocket_and_holes, "pocket-and-holes.apt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Example, turned_shaft, "turned-shaft.apt")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
