// Stand-in session until the machine simulation is in place: there is
// nothing to start or end.
#include "app/simulator_session.h"

int StartSimulatorSession() { return 1; }

void EndSimulatorSession() {}
