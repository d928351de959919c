// Small desktop services: the beep, the wait and crosshair cursors and
// starting another program.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The default message beep.
void PlatformBeep();
// The wait cursor over every window; calls nest, each begin wants an end.
void BeginWaitCursor();
void EndWaitCursor();

// The folder that holds the running program's file; empty when it cannot
// be told.
std::string RunningProgramFolder();

// Starts a program with its arguments, detached, never through a shell;
// false when it could not be started. A test installs a handler that
// answers in place of the start; an empty one restores it.
using ProcessStartHandler = std::function<bool(const std::vector<std::string>&)>;
void SetProcessStartHandler(ProcessStartHandler handler);
bool StartDetachedProcess(const std::vector<std::string>& arguments);

// The crosshair cursor over every window while a measurement is dragged;
// each begin wants an end.
void BeginCrossCursor();
void EndCrossCursor();
