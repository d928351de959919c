// gcode2cl and kolbrane_run read a job's machine through the machine
// simulation's reader, as the window does when its machine session starts.
// The converter's own source sits in the emulator's folder, below the
// machine library, so the reader is installed from here when the program
// starts.
#include "machine/emulator_machine_reader.h"

namespace {

const bool kMachineReaderInstalled = (InstallEmulatorMachineReader(), true);

}  // namespace
