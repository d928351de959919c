// The machine data file of the current directory, with the axis files it
// names.
#include <filesystem>
#include <memory>

#include "fuzz/fuzz_input.h"
#include "machine/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::current_path(FuzzDirectory());
  FuzzInputFile(data, size, "machine.dat");
  Machine* machine = nullptr;
  LoadMachine(machine);
  std::unique_ptr<Machine> owned(machine);
  return 0;
}
