// Recording a simulation into the playback file.
#pragma once

#include <string_view>

// Starts a recording, or appends a step to the one under way, and writes
// the file's first block.
void WritePlaybackFile();
// Releases the recorder's image copies.
void FreePlaybackBuffers();
// Writes the step of the motion just cut (full: the whole image).
void WritePlaybackStep(bool full);
// Writes an error text as an error record of the recording.
void WritePlaybackError(std::string_view text);
