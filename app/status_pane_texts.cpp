/*
 * Turns the numbers of a run into short display strings and splits a frame width into pane widths.
 * The functions keep no state between calls, so they can be called in any order. Zero totals, NaN
 * and very large times are brought into range before they are cast or formatted.
 */
#include "app/status_pane_texts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/text_trim.h"
#include "engine/messages.h"
#include "resources/string_table.h"

namespace {

constexpr int kFrameBorders = 8;
// About 31 years; keeps the hour count within an int.
constexpr double kLongestTime = 1.0e9;
constexpr double kPaneShares[4] = {0.7, 0.1, 0.1, 0.1};

// The format must take exactly one int; text beyond 63 characters is cut.
std::string FormatInt(const std::string& format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format.c_str(), value);
  return text;
}

// "1 machine collision", "8 machine collisions".
std::string Counted(unsigned id, int count) { return FormatText(NcText(id), count, count == 1 ? "" : "s"); }

}  // namespace

std::string ClIdPaneText(bool hasMotion, int clId) {
  if (!hasMotion || clId <= 0) return {};
  return FormatInt("#%d", clId);
}

std::string ProgressPaneText(const std::string& format, double elapsed, double total, bool runTimeRead) {
  if (runTimeRead) return {};
  double share = total == 0.0 ? 0.0 : std::trunc(elapsed * 100.0 / total);
  // Casting NaN or infinity to an integer is undefined, so both become 0 first.
  if (!std::isfinite(share)) share = 0.0;
  // Taken modulo 2^16 like the pane's 16-bit counter.
  share = std::fmod(share, 65536.0);
  // fmod keeps the sign of its input: -1 becomes 65535, as an unsigned counter wraps.
  if (share < 0.0) share += 65536.0;
  return ProgressPaneText(format, static_cast<std::uint16_t>(share));
}

std::string ProgressPaneText(const std::string& format, int percent) { return FormatInt(format, percent); }

std::string TimePaneText(double elapsed) {
  // Written as a negation so that NaN also ends as 0.
  if (!(elapsed >= 0.0)) elapsed = 0.0;
  if (elapsed > kLongestTime) elapsed = kLongestTime;
  // 3725.9 gives 1 hour, the remaining 125.9 gives 2 minutes and the last 5.9 gives 5 seconds.
  const int hours = static_cast<int>(elapsed / 3600.0);
  const int minutes = static_cast<int>((elapsed - 3600.0 * hours) / 60.0);
  const int seconds = static_cast<int>(elapsed - 3600.0 * hours - 60.0 * minutes);
  char text[64];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
  return text;
}

std::string MachineRunEndText(const std::string& said, int collisions, int travelLimits) {
  std::string found;
  if (collisions > 0) found = Counted(IDS_MACHINE_COLLISIONS, collisions);
  if (travelLimits > 0) found += (found.empty() ? "" : " and ") + Counted(IDS_TRAVEL_LIMIT_REPORTS, travelLimits);
  if (found.empty()) return said;
  const std::string end = TrimBlanks(said);
  // A blank or plain end-of-file text adds nothing, so the reports stand alone; any other text is
  // kept in front of them.
  if (end.empty() || end == TrimBlanks(NcText(IDS_RUN_END_OF_FILE)))
    return FormatText(NcText(IDS_RUN_END_MACHINE_REPORTS), found.c_str());
  return FormatText(NcText(IDS_RUN_END_MORE_MACHINE_REPORTS), end.c_str(), found.c_str());
}

std::array<int, 4> StatusPaneWidths(int frameWidth) {
  const double width = frameWidth - kFrameBorders;
  std::array<int, 4> widths{};
  // A frame of 1000 gives 694, 99, 99 and 99; truncation leaves one of the 992 pixels unassigned.
  for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = static_cast<int>(kPaneShares[i] * width);
  return widths;
}
