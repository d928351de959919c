// The machine simulation's tool, holder and tool-assembly libraries, each
// read from the input.
#include "fuzz/fuzz_input.h"
#include "machine/tool_libraries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const String path(FuzzInputFile(data, size, "tool.lib").c_str());
  ToolLibraries libraries;
  libraries.tools.Load(path);
  libraries.holders.Load(path);
  libraries.toolAssemblies.Load(path);
  return 0;
}
