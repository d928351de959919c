// The memory and disk figures the About and Memory Status dialogs show,
// read from the system ("/proc/meminfo" and the file system).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// In kilobytes.
struct SystemMemory {
  std::uint64_t totalPhysical = 0;
  std::uint64_t availablePhysical = 0;
  std::uint64_t totalSwap = 0;
  std::uint64_t freeSwap = 0;
  std::uint64_t commitLimit = 0;     // what may be committed: the virtual total
  std::uint64_t committed = 0;
  // Percentage of the physical memory in use.
  unsigned LoadPercent() const;
  std::uint64_t AvailableVirtual() const { return committed < commitLimit ? commitLimit - committed : 0; }
};

// Parses the text of "/proc/meminfo"; lines it does not know are skipped.
SystemMemory ParseMemInfo(std::string_view text);
SystemMemory ReadSystemMemory();
// Free space of the file system of a directory in KB; none when it cannot
// be read.
std::optional<std::uint64_t> FreeDiskKilobytes(const std::string& directory);
