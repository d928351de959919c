// A G-code program converted to APT CL under the ISO controller.
#include <filesystem>

#include "fuzz/fuzz_input.h"
#include "gcode/gcode_emulator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::current_path(FuzzDirectory());  // the conversion's log goes there
  GcodeEmulator emulator;
  emulator.ConvertFile(FuzzInputFile(data, size, "program.nc"), FuzzDirectory() + "/program.cl");
  return 0;
}
