// The loops of a simulation run and of a playback run. Both run inside the
// Start command and keep the windows alive by pumping pending messages;
// the stop flag, set by the Stop command during a pump, ends them.
//
// A step costs the engine's work only: the loops read a clock after each
// step and bring the windows up to date on its ticks. The views' images
// reach the screen at a pump, at most once a display frame (ten times a
// second in Turbo, where the views are not drawn), and the control panel
// and status panes are written together a few times a second.
#pragma once

#include <cstdint>
#include <functional>

// Seconds between pumps while the views are drawn: one display frame.
inline constexpr double kScreenRefreshSeconds = 1.0 / 60.0;
// Seconds between pumps in Turbo: Escape and Stop still act at once.
inline constexpr double kTurboPumpSeconds = 0.1;
// Seconds between writes of the control panel and the status panes.
inline constexpr double kStatusRefreshSeconds = 0.25;

struct RunLoopServices {
  std::function<void()> pump;  // one pass of the message pump
  std::function<double()> clockSeconds;  // a steady clock
  std::function<bool()> simulateMotion;  // one step; true at the end of the run
  bool verifierRuns = true;  // false when the machine runs alone
  // Writes the run's latest state to the control panel and the status
  // panes; none when nothing shows it.
  std::function<void()> showStatus;
};

// Starts or resumes the run and simulates motion after motion until the
// engine reports the end, the stop flag is set or Escape clears the
// engine's continue flag. Messages are pumped at the screen's pace (a
// display frame, or kTurboPumpSeconds in Turbo) and never less often than
// InterruptResponseTime seconds; a value of it not above 0 or above 60
// becomes 2.0 first. The status is shown every kStatusRefreshSeconds,
// before a pump.
void RunSimulationLoop(const std::int32_t& stopFlag, const RunLoopServices& services);

// Starts a playback when none is active (clearing the stop flag), then
// pumps and replays one step at a time until the stop flag is set, Escape
// clears the continue flag or the playback ends; the status is shown as in
// a simulation run. simulateMotion is not used.
void RunPlaybackLoop(std::int32_t& stopFlag, const RunLoopServices& services);
