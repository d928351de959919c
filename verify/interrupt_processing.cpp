#include "verify/engine_state.h"
#include "verify/run_control.h"

void InterruptProcessing() { ncEngine.continueFlag = 0; }
