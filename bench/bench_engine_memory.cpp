// Memory of the engine's records, as the heap sees it (glibc's count of
// the bytes in use, chunk headers and mapped blocks included): the dexel
// grid of a view at the size limit filled with stock, per stock cell, the
// same grid with stock in a small part of it, per empty cell, the verdict
// model of a box stock, per stock cell, and a loaded program, per motion. Each is measured once, in a process of its
// own (the pools keep what they once took).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "apt/process_line.h"
#include "engine/engine_state.h"
#include "engine/primitive_solids.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "verify/cut/verdict_model.h"
#include "verify/grid/image_transform.h"
#include "verify/run/simulation_input.h"
#include "verify/view/dexel_grid.h"
#include "verify/view/view_images.h"

namespace {

double HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

void StartEngine() {
  NcResetEngine();
  InitReaderTables();
  ncEngine.settings.LogFile = "/dev/null";
}

// The heap bytes of a top view of kMaxGridColumns x kMaxGridRows cells
// built under a box stock, and how many of its cells hold stock.
void MeasureGrid(const BoxPrimitive& box, double& bytes, double& stockCells) {
  StartEngine();
  auto* stock = static_cast<pslist*>(std::calloc(1, sizeof(pslist)));
  stock->solid = NcCreateBoxSolid(&box);
  stock->solidType = kNcSolidStock;
  ncEngine.solids = stock;
  ViewGraphicsContext view;
  const double before = HeapBytes();
  SizeViewGrid(&view, kMaxGridColumns, kMaxGridRows);
  view.panX = kMaxGridColumns * 0.5f;
  view.panY = kMaxGridRows * 0.5f;
  SetImageTransform(&view);
  ncEngine.viewList = &view;
  BuildDexelGrids();
  FreeVerdictModel();  // the view's own bytes; the model's are measured apart
  bytes = HeapBytes() - before;
  stockCells = 0.0;
  for (std::size_t cell = 0; cell < view.cells.size(); ++cell)
    if (view.cells[cell] != nullptr) stockCells += 1.0;
  ncEngine.viewList = nullptr;
  FreeDexelGridCells(&view);
  FreeSolidsList();
}

// A box stock larger than the view.
void BM_GridBytesPerStockCell(benchmark::State& state) {
  double bytes = 0.0, stockCells = 0.0;
  for (auto _ : state)
    MeasureGrid({{-10, -10, 0}, {kMaxGridColumns + 10.0f, kMaxGridRows + 10.0f, 50}}, bytes, stockCells);
  state.counters["stock_cells"] = stockCells;
  if (stockCells > 0.0) state.counters["bytes_per_stock_cell"] = bytes / stockCells;
}
BENCHMARK(BM_GridBytesPerStockCell)->Iterations(1);

// A box stock of 100 x 100 cells in the middle of the view: what the grid
// takes beyond the stock cells' own records, per empty cell.
void BM_GridBytesPerEmptyCell(benchmark::State& state) {
  constexpr float kLow[2] = {kMaxGridColumns * 0.5f - 50.0f, kMaxGridRows * 0.5f - 50.0f};
  double bytes = 0.0, stockCells = 0.0;
  for (auto _ : state)
    MeasureGrid({{kLow[0], kLow[1], 0}, {kLow[0] + 100.0f, kLow[1] + 100.0f, 50}}, bytes, stockCells);
  const double emptyCells = static_cast<double>(kMaxGridColumns) * kMaxGridRows - stockCells;
  state.counters["empty_cells"] = emptyCells;
  state.counters["bytes_per_empty_cell"] = (bytes - stockCells * sizeof(DexCell)) / emptyCells;
}
BENCHMARK(BM_GridBytesPerEmptyCell)->Iterations(1);

// The verdict model of a 100 x 80 x 20 mm box stock (cells of 0.05 mm):
// its heap bytes per stock cell of its grid.
void BM_VerdictBytesPerStockCell(benchmark::State& state) {
  double bytes = 0.0, stockCells = 0.0;
  for (auto _ : state) {
    StartEngine();
    ncEngine.settings.InchUnits = 0;
    auto* stock = static_cast<pslist*>(std::calloc(1, sizeof(pslist)));
    const BoxPrimitive box{{0, 0, -20}, {100, 80, 0}};
    stock->solid = NcCreateBoxSolid(&box);
    stock->solidType = kNcSolidStock;
    ncEngine.solids = stock;
    const double before = HeapBytes();
    if (!BuildEngineVerdictModel() || TheVerdictModel() == nullptr) {
      state.SkipWithError("no verdict model");
      break;
    }
    bytes = HeapBytes() - before;
    const ViewGraphicsContext& grid = TheVerdictModel()->grids[0];
    stockCells = 0.0;
    for (std::size_t cell = 0; cell < grid.cells.size(); ++cell)
      if (grid.cells[cell] != nullptr) stockCells += 1.0;
    FreeVerdictModel();
    FreeSolidsList();
  }
  state.counters["stock_cells"] = stockCells;
  if (stockCells > 0.0) state.counters["bytes_per_stock_cell"] = bytes / stockCells;
}
BENCHMARK(BM_VerdictBytesPerStockCell)->Iterations(1);

// A zig-zag pocket of 10,000 feed moves, each with its modal state, read
// as a program is read for a run.
void BM_LoadedMotionBytes(benchmark::State& state) {
  constexpr int kMotions = 10000;
  char path[] = "/tmp/bench_motions_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  std::FILE* out = fdopen(fd, "w");
  std::fprintf(out, "PARTNO ZIG-ZAG POCKET\nUNITS/MM\nCUTTER/10,0,0,0,0,0,30\n"
                    "SPINDL/RPM,3000,CLW\nFEDRAT/MMPM,600\n");
  for (int n = 0; n < kMotions; ++n)
    std::fprintf(out, "GOTO/%.3f,%.3f,%.3f\n", (n % 2 == 0) ? 0.0 : 100.0, 0.5 * (n / 2), -1.0);
  std::fclose(out);
  StartEngine();
  double bytes = 0.0, motions = 0.0;
  for (auto _ : state) {
    const double before = HeapBytes();
    if (!ReadToolpathForSimulation(path, kNcInputClText)) state.SkipWithError("program not read");
    bytes = HeapBytes() - before;
    motions = 0.0;
    for (const ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
      for (const ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next) motions += 1.0;
    ResetToolpathInput();
  }
  unlink(path);
  state.counters["motions"] = motions;
  if (motions > 0.0) state.counters["bytes_per_motion"] = bytes / motions;
}
BENCHMARK(BM_LoadedMotionBytes)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
