// The form (turning) tool libraries: each entry named in the input is
// loaded as a form cutter and as its flat holder, which cut one short
// motion.
#include "engine/toolpath.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/tool_cut.h"
#include "engine/engine_state.h"
#include "engine/free_toolpath.h"
#include "engine/node_pools.h"
#include "engine/tool_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFreshEngine();
  ncEngine.settings.CutterFile = ncEngine.settings.HolderFile = "form.lib";
  FuzzInputFile(data, size, "form.lib");
  for (const std::string& name : FuzzEntryNames(data, size, 4)) {
    ClTool* tool = NcAllocZeroed<ClTool>();
    if (tool == nullptr) return 0;
    double a = 0, b = 0;
    LoadFormCutterSolid(name.c_str(), tool, &a, &b);
    LoadFormHolderSolid(name.c_str(), tool, a, b);
    FuzzCutShortMotion(tool->toolSolid, tool->holderSolids);
    FreeToolGroup(tool);
  }
  return 0;
}
