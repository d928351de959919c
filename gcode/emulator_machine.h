// The machine the emulator attaches for the kinematics of rotary axes. The
// machine simulation, which sits above the emulator, reads it from a
// machine model file and installs its reader when its session starts.
#pragma once

#include <memory>
#include <string>

class EmulatorMachine {
 public:
  virtual ~EmulatorMachine() = default;
  // Sets the axes X, Y, Z, A, B, C to the values and gives the tool tip,
  // toolLength below the spindle, and the tool axis in the frame of the
  // machine's table. 1, or 0 (nothing given) when the machine cannot tell.
  virtual int ToolInTableFrame(const double (&values)[6], double toolLength, double (&tip)[3],
                               double (&axis)[3]) = 0;
  // True when the machine has an axis of the name ("A") that the values set.
  virtual bool HasAxis(const char* name) const = 0;
};

// The machine of a model file, or null, with why in problem, when it
// cannot be read whole.
using EmulatorMachineReader = std::unique_ptr<EmulatorMachine> (*)(const std::string& modelFile,
                                                                    std::string& problem);

// Null until the machine simulation installs one: the emulator then works
// without a machine.
void SetEmulatorMachineReader(EmulatorMachineReader reader);
EmulatorMachineReader GetEmulatorMachineReader();
