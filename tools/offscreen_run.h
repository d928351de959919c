// The road of a headless run, shared by kolbrane_run and the benchmarks:
// the engine started as opening a program starts it, off-screen views by
// name, and the run in turbo mode as the shell's run loop takes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct ViewGraphicsContext;

// A view owns its memory context and image: both go with it.
struct OffscreenViewRelease {
  void operator()(ViewGraphicsContext* view) const;
};
using OffscreenView = std::unique_ptr<ViewGraphicsContext, OffscreenViewRelease>;

// Starts the engine with the log at logFile; trueColor and runTime are the
// profile's colour mode and read mode.
void StartOffscreenEngine(const std::string& logFile, bool trueColor, bool runTime);

// A view of width by height cells looking as its name says: "top" down the
// z axis, "iso" from above the +x, -y, +z corner, "front" along +y; none
// for another name. The view becomes the current window.
OffscreenView MakeOffscreenView(const std::string& name, int width, int height, bool showTool);

// Runs as the shell's run loop does, without pumping: to the end, or for
// the given number of motions (0: to the end).
void RunOffscreen(int motionLimit);

// An APT CL program run as kolbrane_run runs it: the engine started with
// the log at logFile, off-screen views of the names at width by height
// cells, the program read and run to its end, the log closed. False when
// a view name is unknown or the program was read with errors (it runs
// all the same, as kolbrane_run runs it).
bool RunClProgramOffscreen(const std::string& program, const std::string& logFile,
                           const std::vector<std::string>& viewNames, int width, int height);
