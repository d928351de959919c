// A machine model file: read, written back and read again.
#include <memory>

#include "fuzz/fuzz_input.h"
#include "machine/assembly.h"
#include "machine/model_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Assembly* root = nullptr;
  if (ReadMachineModelFile(FuzzInputFile(data, size, "machine.mdl").c_str(), root) != 1) return 0;
  std::unique_ptr<Assembly> tree(root);
  const std::string copy = FuzzDirectory() + "/copy.mdl";
  Assembly* again = nullptr;
  if (WriteMachineModelFile(root, copy.c_str()) == 1) ReadMachineModelFile(copy.c_str(), again);
  delete again;
  return 0;
}
