#include "engine/engine_state.h"
#include "verify/run/run_control.h"

void InterruptProcessing() { ncEngine.continueFlag = 0; }

void NcBeginInterruptibleLoop() { ncEngine.continueFlag = 1; }

void NcEndInterruptibleLoop() { ncEngine.continueFlag = 0; }
