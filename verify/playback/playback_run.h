// Replaying a recorded playback file step by step; the file is opened by
// ReadPlaybackFile (playback_file.h).
#pragma once

// Starts replaying the open playback file towards the chosen "Go to"
// target (1 to 3 and 5 forwards, 6 to 9 backwards) and sets the
// playback-active flag; nothing happens without an open file.
void StartPlaybackRun();
// Replays one recorded step; true when the replay stopped (its target, the
// end or the beginning of the file reached, or a bad step).
bool PlaybackStep();
// Ends a replay; the position is kept so that a later start resumes.
void StopPlaybackRun();
