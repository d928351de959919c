// One pass of a run loop as the program runner's mode asks: the machine
// alone takes its next step; the verifier alone, or the verifier beside the
// machine, simulates its next motion. In the combined run the verifier reads
// its lines from the runner, which steps the machine as far as the verifier
// reads, so that both stand at the same motion.
#pragma once

class NcProgramRunner;

// True when the run has ended.
bool StepMachineRun(NcProgramRunner& runner);
