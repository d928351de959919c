// The program runner: runs a G-code program for the machine simulation,
// for the verifier, or for both. It owns the G-code emulator, whose
// controller starts as the standard ISO controller. Its mode word:
// 1 drive the machine only, 2 produce CL text only (verification),
// 3 both.
#pragma once

#include "gcode/gcode_emulator.h"

inline constexpr int kRunnerMachineOnly = 1;
inline constexpr int kRunnerClOnly = 2;
inline constexpr int kRunnerMachineAndCl = 3;

class NcProgramRunner {
 public:
  NcProgramRunner() = default;
  NcProgramRunner(const NcProgramRunner&) = delete;
  NcProgramRunner& operator=(const NcProgramRunner&) = delete;

  void SetMode(int mode) { mode_ = mode; }
  int Mode() const { return mode_; }
  GcodeEmulator& Emulator() { return emulator_; }

 private:
  GcodeEmulator emulator_;
  int mode_ = kRunnerClOnly;
};

// The main window's runner; none while no main window exists.
NcProgramRunner* ProgramRunner();
// Replaces the runner by a new one.
void RecreateProgramRunner();
void DeleteProgramRunner();
