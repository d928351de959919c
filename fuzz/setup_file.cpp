// A setup file of the bundled mill: its files, tool slots and the stock
// and fixture blocks.
#include <memory>

#include "fuzz/fuzz_input.h"
#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/machine_setup.h"
#include "machine/model_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Assembly* root = nullptr;
  if (ReadMachineModelFile(KOLBRANE_EXAMPLES_DIR "/mill/mill.mdl", root) != 1) return 0;
  std::unique_ptr<Assembly> tree(root);
  Machine* made = nullptr;
  MakeMachineFromAssembly(root, made);
  std::unique_ptr<Machine> machine(made);
  MachineSetup setup;
  setup.machine = machine.get();
  setup.setupFile.SetName(FuzzInputFile(data, size, "mill.setup").c_str());
  setup.Read();
  setup.LoadMachineTools();
  setup.ReadToolSlots();
  setup.ReadStockFixture(kStockAssembly);
  setup.ReadStockFixture(kFixtureAssembly);
  return 0;
}
