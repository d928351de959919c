// Converting a long G-code program to APT CL: a program of the given number
// of lines, straight moves with sequence numbers and an arc every fiftieth
// line, converted under the shipped controller file, in a scratch directory
// of its own (the emulator writes its log to the current directory).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "gcode/gcode_emulator.h"

namespace {

// Round and round a circle of radius 20 about the origin.
void WriteProgram(const std::string& path, long lines) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  std::fputs("G21 G90 G17\nT1 M6\nG0 X20 Y0 Z5\nG1 Z-1 F500\n", file);
  for (long i = 1; i + 5 < lines; ++i) {
    const double a = i * 0.01, before = a - 0.01;
    if (i % 50 == 0) {
      std::fprintf(file, "G3 X%.3f Y%.3f I%.3f J%.3f\n", 20 * std::cos(a), 20 * std::sin(a), -20 * std::cos(before),
                   -20 * std::sin(before));
    } else {
      std::fprintf(file, "N%ld G1 X%.3f Y%.3f\n", i % 99999 + 1, 20 * std::cos(a), 20 * std::sin(a));
    }
  }
  std::fputs("M30\n", file);
  std::fclose(file);
}

void BM_ConvertProgram(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kolbrane-bench-gcode-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path back = fs::current_path();
  fs::current_path(dir);
  WriteProgram("program.nc", state.range(0));
  for (auto _ : state) {
    GcodeEmulator emulator;
    emulator.LoadController(KOLBRANE_ISO_QVN);
    emulator.ConvertFile("program.nc", "program.cl");
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
  fs::current_path(back);
  fs::remove_all(dir);
}
BENCHMARK(BM_ConvertProgram)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
