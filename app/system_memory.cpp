/*
 * Reads memory figures by scanning "name: number" lines into the fields of one structure, and asks
 * the file system for free space. Reading and parsing are separate, so the parser works on any
 * text. A figure that is absent or unreadable stays 0.
 */
#include "app/system_memory.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// "Name:   1234 kB" -> 1234 when the line names the key.
bool ReadKey(std::string_view line, std::string_view key, std::uint64_t& value) {
  // The colon must follow the key directly, so a longer name that merely starts with the key does
  // not match. The size test comes before the index it protects.
  if (line.substr(0, key.size()) != key || line.size() <= key.size() || line[key.size()] != ':') return false;
  std::string_view rest = line.substr(key.size() + 1);
  const std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  rest.remove_prefix(start);
  std::uint64_t number = 0;
  // Parsing stops at the first non-digit, which leaves the unit unread; value is written only on
  // success.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  if (error != std::errc{}) return false;
  value = number;
  return true;
}

}  // namespace

unsigned SystemMemory::LoadPercent() const {
  // Guards the division by zero and the unsigned subtraction below. With 8000 in total and 6000
  // available the result is 25.
  if (totalPhysical == 0 || availablePhysical >= totalPhysical) return 0;
  return static_cast<unsigned>((totalPhysical - availablePhysical) * 100 / totalPhysical);
}

SystemMemory ParseMemInfo(std::string_view text) {
  SystemMemory memory;
  const std::pair<std::string_view, std::uint64_t SystemMemory::*> keys[] = {
      {"MemTotal", &SystemMemory::totalPhysical}, {"MemAvailable", &SystemMemory::availablePhysical},
      {"SwapTotal", &SystemMemory::totalSwap},    {"SwapFree", &SystemMemory::freeSwap},
      {"CommitLimit", &SystemMemory::commitLimit}, {"Committed_AS", &SystemMemory::committed}};
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    for (const auto& [key, member] : keys) ReadKey(line, key, memory.*member);
    // A last line without a newline consumes the rest, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return memory;
}

SystemMemory ReadSystemMemory() {
  std::ifstream file("/proc/meminfo");
  std::ostringstream text;
  // If the file did not open, nothing is copied and the parsed figures are all 0.
  text << file.rdbuf();
  return ParseMemInfo(text.str());
}

std::optional<std::uint64_t> FreeDiskKilobytes(const std::string& directory) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(directory, error);
  if (error) return std::nullopt;
  return space.available / 1024;
}
