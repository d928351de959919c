// The texts and widths of the main frame's status panes during a run:
// the CL ID, the percent complete and the elapsed machining time; and the
// main pane's text at the end of a machine run.
#pragma once

#include <array>
#include <string>

// "#%d" for a CL ID above 0, else empty.
std::string ClIdPaneText(bool hasMotion, int clId);
// The progress format (a "%3d%% complete"-style text) with the elapsed
// share of the total machining time, truncated and taken as an unsigned
// 16-bit value; 0 when the total is 0; empty with run-time reading, when
// no total is known.
std::string ProgressPaneText(const std::string& format, double elapsed, double total, bool runTimeRead);
// The format filled with a fixed percentage.
std::string ProgressPaneText(const std::string& format, int percent);
// "%02d:%02d:%02d" of the elapsed machining time in seconds.
std::string TimePaneText(double elapsed);

// The main pane at the end of a run on the machine: what it said (the end
// of the simulation file, or the verifier's errors) followed by the
// collision and travel-limit reports the machine wrote to its error log
// and where they are read; unchanged when there are none.
std::string MachineRunEndText(const std::string& said, int collisions, int travelLimits);

// Widths of the four panes for a frame window of the given width: 0.7,
// 0.1, 0.1 and 0.1 of the width less 8 pixels, each truncated.
std::array<int, 4> StatusPaneWidths(int frameWidth);
