// Recording a simulation into a playback file: the views, the tools and
// the first image of every verification view, then per step only the image
// bytes that changed, as differences, so that a replay can step forwards
// and backwards without the toolpath or the grids.
#pragma once

#include <string>
#include <string_view>

struct ViewGraphicsContext;

// The file the next recording writes; the shell sets it before it switches
// recording on.
void SetPlaybackRecordPath(std::string_view path);
const std::string& PlaybackRecordPath();

// Switches recording on or off for the next WritePlaybackFile.
void NcSetRecording(bool on);

// With recording on: starts a recording (writes the file's first block)
// or, when one is under way, appends a full step. With recording off:
// closes the file of the recording.
void WritePlaybackFile();
// Whether a recording's file is open.
bool PlaybackRecordingOpen();
// Releases the recorder's image copies.
void FreePlaybackBuffers();
// Writes one step: full compares whole images, otherwise only each view's
// changed rectangle.
void WritePlaybackStep(bool full);
// Writes the change runs of rows firstRow..endRow and columns
// firstColumn..endColumn (inclusive) and updates the recorder's image copy.
void WritePlaybackRows(ViewGraphicsContext* window, int firstRow, int endRow, int firstColumn,
                       int endColumn);
// Keeps a cut-error text for the step being recorded; a later text
// replaces an earlier one.
void SetPlaybackText(std::string_view text);
