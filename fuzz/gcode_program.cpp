// A G-code program converted to APT CL under the built-in ISO controller,
// and under the shipped controller file, which adds macro calls,
// subprograms and more cycles.
#include <filesystem>

#include "fuzz/fuzz_input.h"
#include "gcode/gcode_emulator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::current_path(FuzzDirectory());  // the conversion's log goes there
  const std::string program = FuzzInputFile(data, size, "program.nc");
  for (const char* controller : {"", KOLBRANE_ISO_QVN}) {
    GcodeEmulator emulator;
    // An endless loop ends within a fraction of a second.
    emulator.SetBounds({10000, 10000});
    if (*controller != '\0') emulator.LoadController(controller);
    emulator.ConvertFile(program, FuzzDirectory() + "/program.cl");
  }
  return 0;
}
