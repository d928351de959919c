// Recording a simulation into the playback file.
#pragma once

// Starts a recording, or appends a step to the one under way, and writes
// the file's first block.
void WritePlaybackFile();
// Releases the recorder's image copies.
void FreePlaybackBuffers();
