// The loops of a simulation run and of a playback run. Both run inside the
// Start command and keep the windows alive by pumping pending messages;
// the stop flag, set by the Stop command during a pump, ends them.
#pragma once

#include <cstdint>
#include <functional>

struct RunLoopServices {
  std::function<void()> pump;  // one pass of the message pump
  std::function<double()> clockSeconds;  // a steady clock
  std::function<bool()> simulateMotion;  // one step; true at the end of the run
  bool verifierRuns = true;  // false when the machine runs alone
};

// Starts or resumes the run and simulates motion after motion until the
// engine reports the end, the stop flag is set or Escape clears the
// engine's continue flag. Messages are pumped
// whenever more whole seconds than InterruptResponseTime have passed since
// the last pump; a value not above 0 or above 60 becomes 2.0 first.
void RunSimulationLoop(const std::int32_t& stopFlag, const RunLoopServices& services);

// Starts a playback when none is active (clearing the stop flag), then
// pumps and replays one step at a time until the stop flag is set, Escape
// clears the continue flag or the playback ends.
void RunPlaybackLoop(std::int32_t& stopFlag, const std::function<void()>& pump);
