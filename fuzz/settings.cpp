// The settings read from the profile at start-up.
#include <cstdlib>

#include "settings/settings_store.h"
#include "engine/engine_state.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFreshEngine();
  setenv("KOLBRANE_PROFILE", FuzzInputFile(data, size, "kolbrane.ini").c_str(), 1);
  ReadSystemDefaults(ncEngine.settings);
  return 0;
}
