// A stock STL file, binary or ASCII, read into the solids list.
#include "fuzz/fuzz_input.h"
#include "verify/files/stl_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFreshEngine();
  ReadStlFile(FuzzInputFile(data, size, "stock.stl"), 1, nullptr);
  return 0;
}
