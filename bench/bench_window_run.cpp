// The window's run beside the headless harness, on the same programs and
// views: raster programs of 10,000 and 100,000 motions that cut all the
// way, in the top and the iso view.
//
// - Window/Turbo and Window/ToolShown start the program as a user does, on
//   the offscreen platform: the main frame with its control panel and
//   status panes, the program opened, Simulate > Simulate, Turbo (or the
//   tool shown in normal mode), Simulate > Start to the end.
// - Harness takes kolbrane_run's road: the engine and one off-screen view
//   of the window's view size, the program read, the run to the end.
//
// Each reports motions_per_s of the run alone (reading the program and
// building the grids are not timed), motions_per_cpu_s of the run by the
// running thread's own processor time (steadier than the clock on a busy
// machine) and the view's grid size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "app/kolbrane_app.h"
#include "app/main_frame.h"
#include "app/main_frame_menu.h"
#include "app/verification_document.h"
#include "app/verification_view.h"
#include "apt/process_line.h"
#include "engine/engine_state.h"
#include "engine/verification_log.h"
#include "graphics/graphics_context.h"
#include "graphics/message_box.h"
#include "test_support/raster_program.h"
#include "tools/offscreen_run.h"
#include "verify/run/run_control.h"
#include "verify/run/simulation_input.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTopView = kCmdStandardFront + 4;
constexpr int kIsoView = kCmdStandardFront + 6;

// Every box is answered as a user going ahead would.
class GoAheadBoxes : public NcMessageBoxHandler {
 public:
  int Show(std::string_view, std::string_view, unsigned style) override {
    const unsigned buttons = style & 0x0f;
    return buttons == kMbYesNo || buttons == kMbYesNoCancel ? kIdYes : kIdOk;
  }
};

// The scratch directory: the profile, the logs and the programs, each
// program written once; and the one Qt application the windows share.
class Scratch {
 public:
  Scratch() : dir_(fs::temp_directory_path() / ("kolbrane-bench-window-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
    setenv("KOLBRANE_PROFILE", (dir_ / "kolbrane.ini").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "bench_window_run";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own globals may be gone by the time statics are.
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }
  ~Scratch() { fs::remove_all(dir_); }
  std::string Program(int motions) {
    const fs::path path = dir_ / ("raster-" + std::to_string(motions) + ".apt");
    if (!fs::exists(path)) WriteFile(path, RasterProgramText(motions));
    return path.string();
  }
  std::string File(const char* name) const { return (dir_ / name).string(); }

 private:
  static void WriteFile(const fs::path& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  fs::path dir_;
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

struct RunResult {
  double seconds = 0.0;
  double cpuSeconds = 0.0;
  bool finished = false;
  int gridWidth = 0, gridHeight = 0;
};

// The clock and the running thread's processor time, read together.
struct RunClock {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  double cpu = ThreadCpuSeconds();

  static double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
  }
  // The time since the start into the result.
  void Stop(RunResult& result) const {
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    result.cpuSeconds = ThreadCpuSeconds() - cpu;
  }
};

// The window's view size, for the harness to match; 0 until a window ran.
std::map<int, std::pair<int, int>> windowGrids;

KolbraneView* FirstVerifyView(NcMainFrame& frame) {
  for (PlatformView* view : frame.CurrentDocument()->Views())
    if (auto* verifyView = dynamic_cast<KolbraneView*>(view)) return verifyView;
  return nullptr;
}

RunResult RunInWindow(const std::string& program, int viewCommand, bool turbo) {
  GoAheadBoxes boxes;
  SetMessageBoxHandler(&boxes);
  RunResult result;
  {
    KolbraneApp application({});
    if (application.InitInstance() && application.OpenDocumentFile(program) != nullptr) {
      NcMainFrame& frame = *MainFrame();
      KolbraneView* view = FirstVerifyView(frame);
      if (view != nullptr) view->Commands().Execute(viewCommand);
      frame.OnSetupOrSimulate(kCmdSimulateMode);
      if (turbo) frame.OnSimulateTurbo();
      const RunClock clock;
      frame.OnSimulateStart();
      clock.Stop(result);
      result.finished = ncEngine.runFinished != 0;
      if (view != nullptr && view->Context() != nullptr) {
        result.gridWidth = view->Context()->gridWidth;
        result.gridHeight = view->Context()->gridHeight;
      }
      frame.SendCloseRequest();
      application.ExitInstance();
    }
  }
  SetMessageBoxHandler(nullptr);
  return result;
}

RunResult RunInHarness(const std::string& program, const char* viewName, int width, int height) {
  StartOffscreenEngine(TheScratch().File("harness.out"), false, false);
  OffscreenView view = MakeOffscreenView(viewName, width, height, false);
  ncEngine.viewList = view.get();
  RunResult result;
  result.gridWidth = width;
  result.gridHeight = height;
  if (ReadProgramForVerifier(program, kNcInputClText)) {
    NcSimMode();
    const RunClock clock;
    RunOffscreen(0);
    clock.Stop(result);
    result.finished = ncEngine.currentTool == nullptr;
  }
  CloseLogFile();
  ncEngine.viewList = nullptr;
  view.reset();
  InitReaderTables();
  return result;
}

void Report(benchmark::State& state, const RunResult& result, int motions) {
  if (!result.finished) {
    state.SkipWithError("the run did not reach the end of the program");
    return;
  }
  state.SetIterationTime(result.seconds);
  state.counters["motions_per_s"] = motions / result.seconds;
  state.counters["motions_per_cpu_s"] = motions / result.cpuSeconds;
  state.counters["grid_w"] = result.gridWidth;
  state.counters["grid_h"] = result.gridHeight;
}

// Arguments: motions, view command; Turbo or the tool shown.
void BM_Window(benchmark::State& state, bool turbo) {
  const int motions = static_cast<int>(state.range(0));
  const int viewCommand = static_cast<int>(state.range(1));
  const std::string program = TheScratch().Program(motions);
  for (auto _ : state) {
    const RunResult result = RunInWindow(program, viewCommand, turbo);
    windowGrids[viewCommand] = {result.gridWidth, result.gridHeight};
    Report(state, result, motions);
  }
}

// Arguments: motions, view command; the grid of the window's view of that
// name (a run in the window first measures it).
void BM_Harness(benchmark::State& state) {
  const int motions = static_cast<int>(state.range(0));
  const int viewCommand = static_cast<int>(state.range(1));
  const std::string program = TheScratch().Program(motions);
  if (windowGrids.count(viewCommand) == 0) {
    const RunResult probe = RunInWindow(TheScratch().Program(10), viewCommand, true);
    windowGrids[viewCommand] = {probe.gridWidth, probe.gridHeight};
  }
  const auto [width, height] = windowGrids[viewCommand];
  const char* viewName = viewCommand == kTopView ? "top" : "iso";
  for (auto _ : state) Report(state, RunInHarness(program, viewName, width, height), motions);
}

void Cases(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"motions", "view"});
  for (const int motions : {10000, 100000})
    for (const int view : {kTopView, kIsoView}) bench->Args({motions, view});
  bench->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Harness)->Apply(Cases);
BENCHMARK_CAPTURE(BM_Window, Turbo, true)->Apply(Cases);
BENCHMARK_CAPTURE(BM_Window, ToolShown, false)->Apply(Cases);

}  // namespace

BENCHMARK_MAIN();
