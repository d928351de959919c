// The attached machine of the emulator: the reader the machine simulation
// installs, and loading and freeing the machine.
#include "gcode/emulator_machine.h"

#include "gcode/gcode_emulator.h"

namespace {

EmulatorMachineReader installedReader = nullptr;

}  // namespace

void SetEmulatorMachineReader(EmulatorMachineReader reader) { installedReader = reader; }

EmulatorMachineReader GetEmulatorMachineReader() { return installedReader; }

void GcodeEmulator::LoadMachine(const std::string& modelFile) {
  if (modelFile.empty()) return;
  FreeMachine();
  machineModelFile_ = modelFile;
  if (installedReader) machine_ = installedReader(modelFile, machineError_);
  hasMachine_ = machine_ != nullptr;
}

void GcodeEmulator::FreeMachine() {
  machine_.reset();
  hasMachine_ = false;
  machineError_.clear();
}
