// A camera file.
#include "fuzz/fuzz_input.h"
#include "modeller/camera.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Camera camera;
  // ReadFile takes a file name, so the bytes go through FuzzInputFile first.
  camera.ReadFile(FuzzInputFile(data, size, "camera.cam"));
  return 0;
}
