// An APT CL program read as a whole when it is opened, building its solids.
#include "verify/run/toolpath_loading.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFreshEngine();
  ReadClTextFile(FuzzInputFile(data, size, "program.apt"), true);
  return 0;
}
