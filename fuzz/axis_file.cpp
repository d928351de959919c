// A machine axis file, read for an axis of each kind of name.
#include <filesystem>
#include <memory>

#include "fuzz/fuzz_input.h"
#include "machine/machine_axis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::current_path(FuzzDirectory());
  for (const char* name : {"X", "C"}) {
    FuzzInputFile(data, size, std::string(name) + ".dat");
    MachineAxis* axis = nullptr;
    LoadMachineAxis(nullptr, name, axis);
    std::unique_ptr<MachineAxis> owned(axis);
  }
  return 0;
}
