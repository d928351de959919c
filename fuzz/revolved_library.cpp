// The cutter and holder libraries: each entry named in the input is loaded
// as a cutter and as a holder, and each cuts one short motion.
#include "engine/profile_segment.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/tool_cut.h"
#include "engine/engine_state.h"
#include "engine/solids_list.h"
#include "engine/tool_library.h"

namespace {

void FreePieces(pslist* list) {
  while (list != nullptr) {
    pslist* next = list->next;
    FreeSolid(list);
    list = next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFreshEngine();
  ncEngine.settings.CutterFile = ncEngine.settings.HolderFile = "tools.lib";
  FuzzInputFile(data, size, "tools.lib");
  for (const std::string& name : FuzzEntryNames(data, size, 4)) {
    pslist *first = nullptr, *split = nullptr, *holder = nullptr;
    ProfileSegment* profile = nullptr;
    float length = 0, values[3] = {0, 0, 1e30f};
    LoadCutterProfile(name.c_str(), 1.5, &first, &split, &length, values, 0.01, &profile);
    FreeProfileChain(profile);
    FuzzCutShortMotion(first, split);
    FreePieces(first);
    FreePieces(split);
    LoadHolderProfile(name.c_str(), 2.0, &holder, values);
    FuzzCutShortMotion(nullptr, holder);
    FreePieces(holder);
  }
  return 0;
}
