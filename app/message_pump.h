// The message pump of long operations: a simulation run, a playback and
// the accurate zoom keep the windows alive between their steps.
#pragma once

// Dispatches every pending message, then runs two idle passes.
void PumpMessages();
// The same pass, between the steps of the accurate zoom.
void PumpMessagesDuringZoom();
