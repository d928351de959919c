// A profile file of lines and arcs, in each length unit.
#include "fuzz/fuzz_input.h"
#include "modeller/curve_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const String path(FuzzInputFile(data, size, "outline.prf").c_str());
  for (int unit = 0; unit < 2; ++unit) {
    CurveList list(25);
    list.ProfileReader(path, unit);
    list.DeleteAll();
  }
  return 0;
}
