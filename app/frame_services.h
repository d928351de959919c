// Services of the main frame for code that has no window of its own.
#pragma once

class NcMainFrame;

// Issues Simulate > Stop when a simulation or a playback is running.
void StopSimulationIfRunning(NcMainFrame& frame);
