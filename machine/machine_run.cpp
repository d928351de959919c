#include "machine/machine_run.h"

#include "machine/program_runner.h"
#include "verify/run/simulation_input.h"

bool StepMachineRun(NcProgramRunner& runner) {
  if (runner.Mode() == kRunnerMachineOnly) return runner.Step() == 0;
  return SimulateNextMotion();
}
