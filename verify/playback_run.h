// Replaying a recorded playback file step by step.
#pragma once

// Starts replaying the open playback file and sets the playback-active flag.
void StartPlaybackRun();
// Replays one recorded step; true when the end of the playback is reached.
bool PlaybackStep();
