// The graphics defaults file of the defaults directory.
#include "foundation/file_locations.h"
#include "fuzz/fuzz_input.h"
#include "modeller/graphics_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DefaultsDirectory = FuzzDirectory().c_str();
  FuzzInputFile(data, size, "graphics.def");
  SetDefaultGraphicsColors();
  ReadGraphicsDef();
  return 0;
}
