// An APT CL program read a motion ahead of the cut, as run-time reading
// takes it.
#include "verify/run/simulation_input.h"
#include "fuzz/fuzz_input.h"
#include "engine/engine_state.h"

namespace {
constexpr int kMostMotions = 10000;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFreshEngine();
  ncEngine.runTimeRead = 1;
  ncEngine.inputKind = kNcInputClText;
  if (OpenClTextInput(FuzzInputFile(data, size, "program.apt"), false))
    for (int motion = 0; motion < kMostMotions && ReadNextMotion() == 1; ++motion) {
    }
  CloseSimulationInput();
  return 0;
}
