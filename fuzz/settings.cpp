// The settings read from the profile at start-up, and a cylinder built
// with the sides they give.
#include <cstdlib>

#include "engine/engine_state.h"
#include "engine/primitive_solids.h"
#include "engine/solids_list.h"
#include "fuzz/fuzz_input.h"
#include "settings/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFreshEngine();
  setenv("KOLBRANE_PROFILE", FuzzInputFile(data, size, "kolbrane.ini").c_str(), 1);
  ReadSystemDefaults(ncEngine.settings);
  const CylinderPrimitive bar{{0, 0, 0}, {0, 0, 10}, 2};
  FreeFaceList(NcCreateCylinderSolid(&bar));
  return 0;
}
