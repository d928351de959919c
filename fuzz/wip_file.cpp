// A work-in-progress file: its views and solids rebuilt.
#include "fuzz/fuzz_input.h"
#include "fuzz/view_host.h"
#include "verify/files/wip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFreshEngine();
  ncWip = NcWipState{};
  {
    FuzzViewHost host;  // its views go before the engine's pools
    std::string message;
    ReadWipFile(FuzzInputFile(data, size, "part.wip"), &message);
  }
  FuzzFreshEngine();
  return 0;
}
