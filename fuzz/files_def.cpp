// The default directories' definition file.
#include "foundation/file_locations.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DefaultsDirectory = FuzzDirectory().c_str();
  FuzzInputFile(data, size, "files.def");
  ReadFilesDef();
  return 0;
}
