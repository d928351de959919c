#include "verify/playback_recorder.h"

// The recorder keeps no images yet: there is nothing to write or release.
void WritePlaybackFile() {}

void FreePlaybackBuffers() {}

void WritePlaybackStep(bool) {}

void WritePlaybackError(std::string_view) {}
