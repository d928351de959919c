// A controller file: its header alone, then the whole configuration.
#include <string>

#include "fuzz/fuzz_input.h"
#include "gcode/controller_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzInputFile(data, size, "control.qvn");
  std::string name;
  ControllerConfig::ReadHeader(path, name);
  ControllerConfig config;
  config.Read(path);
  return 0;
}
