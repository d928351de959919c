// A Vozidud ".inc" file translated to APT CL lines and read as a whole.
#include "verify/run/toolpath_loading.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFreshEngine();
  ReadToolpathStream(FuzzInputFile(data, size, "program.inc"), true);
  return 0;
}
