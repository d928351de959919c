#include "verify/batch_run.h"

#include "verify/engine_state.h"
#include "verify/run_control.h"

// No batch file is read yet, so every batch is at its end: the run state
// returns to an ordinary run and the run stops.
void RunNextBatchEntry() {
  ncEngine.runState = kNcRunOrdinary;
  StopSimulationRun();
}
