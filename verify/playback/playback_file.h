// Replaying a playback file in the playback views: the recorded views,
// tools and first image are read, then the recorded steps are applied
// forwards or backwards under the run's "Go to" target, with the recorded
// tool drawn at each step's position. Every count, index and length read
// from the file is checked first; a file that fails a check stops the
// replay with a message and is never applied in part.
#pragma once

#include <string>
#include <string_view>

#include "verify/playback/playback_run.h"

struct ViewGraphicsContext;

// The file the next ReadPlaybackFile opens.
void SetPlaybackReadPath(std::string_view path);
// Opens the file and builds the playback views, tools and images. 1 on
// success; -1 on failure, with the text also in *message (when given).
int ReadPlaybackFile(std::string* message);

// Turns every playback view by the table rotation: angle in degrees about
// 'x', 'y' or 'z'.
void TurnPlaybackTable(float angle, char axisLetter);
// Draws the recorded tool at the replay position in a view that shows it.
void DrawPlaybackTool(ViewGraphicsContext* window);
// Restores the image under the tool drawn in every playback view.
void EraseAllPlaybackTools();

// Ends the replay (in playback mode only): the file is closed and the
// tools and views' state released.
void ClosePlayback();
// Closes the file and frees the tools.
void FreePlaybackState();
// Closes every playback view and frees what it holds.
void DeletePlaybackWindows();
// The replay state of a started engine: nothing open, at the end.
void ResetPlaybackGlobals();
