// The accurate zoom: the motions under a box dragged across a view are
// simulated again into the zoom window at the finer scale that makes the
// box fill it. The zoom is a nested run: the display state of the main
// views is saved, the zoom window list takes the place of the view list,
// and when the zoom run ends (at the end of the program or by Escape) the
// main views' state comes back; the zoom window keeps its image.
#pragma once

#include <string_view>

struct ViewGraphicsContext;

// The box of the zoom: down starts it, move drags it, up selects the
// motions inside it and runs the zoom. Nothing while a zoom runs.
void SelectZoomPath(ViewGraphicsContext* window, int x, int y, int action);
// Makes the motions whose changed cells (in `window`'s main run) overlap
// the box (rows from the bottom) the active ones; the count. With none,
// every motion stays active and the count is 0.
int SelectZoomMotions(ViewGraphicsContext* window, int left, int right, int bottom, int top);

// Saves the main views' display and run state once, until it is restored.
void SaveDisplayState();
// Brings the saved state back and ends the zoom pass; nothing outside one.
void RestoreDisplayState();

// Prepares the zoom window for the box: the zoom window list replaces the
// view list, the zoom window takes the source view's placement scaled onto
// the box. False when no zoom window could be made.
bool RecomputeZoomViews(int left, int right, int bottom, int top);
// The same with its log lines, then simulation mode in the zoom window.
bool PrepareZoomRun(int left, int right, int bottom, int top);
// Runs the active motions into the zoom window until the end or Escape,
// then makes every motion active again and restores the main views.
void RunZoomSimulation();

// Writes the text with the date and time to the verification log.
void LogTimeStampedText(std::string_view text);
