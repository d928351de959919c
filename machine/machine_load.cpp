#include "machine/machine_load.h"

#include "foundation/file_locations.h"
#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/machine_setup.h"
#include "machine/model_file.h"

MachineLoad ReadMachineFiles(const std::string& model, std::unique_ptr<Assembly>& tree,
                             std::unique_ptr<Machine>& machine) {
  tree.reset();
  machine.reset();
  ClearFieldDamage();
  Assembly* root = nullptr;
  if (ReadMachineModelFile(model.c_str(), root) != 1 || root == nullptr) {
    delete root;
    return MachineLoad::kModelUnread;
  }
  std::unique_ptr<Assembly> read(root);
  Machine* loaded = nullptr;
  if (LoadMachine(loaded) != 1) {
    // The tree read, but without its data files it is no machine.
    delete loaded;
    return MachineLoad::kDataUnread;
  }
  // Attaching tells the model's axes the data file leaves out.
  read->AttachMachine(loaded);
  if (FieldDamageCount() > 0) {
    // The tree goes before the machine, whose axes it points to.
    read.reset();
    delete loaded;
    return MachineLoad::kDamaged;
  }
  machine.reset(loaded);
  tree = std::move(read);
  return MachineLoad::kLoaded;
}

void PutMachineOnNewSetup(Machine* machine, const std::string& model) {
  const SetupOptions kept = CurrentSetup != nullptr ? CurrentSetup->options : SetupOptions{};
  RecreateMachineSetup();
  CurrentSetup->machine = machine;
  CurrentSetup->machineFile = model.c_str();
  CurrentSetup->machineDirectory = MachineFileDirectory;
  CurrentSetup->options = kept;
}
