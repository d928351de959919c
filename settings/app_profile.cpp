/*
 * Reads or writes one value per call by loading the whole profile afresh, so nothing is kept
 * between calls. A write changes the key in the loaded copy and saves all of it.
 */
#include "settings/app_profile.h"

#include <charconv>

#include "settings/ini_file.h"

namespace {

NcIniFile LoadProfile() {
  NcIniFile profile;
  profile.Load(ProfilePath());
  return profile;
}

}  // namespace

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view fallback) {
  return LoadProfile().GetString(section, key, fallback);
}

int GetProfileInt(std::string_view section, std::string_view key, int fallback) {
  const std::string text = GetProfileString(section, key);
  // from_chars skips neither blanks nor a plus sign, so both are passed over first. It stops at
  // the first character that is no digit: "12px" gives 12, while "px" or a number too large for
  // int gives the fallback.
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return fallback;
  if (text[start] == '+') ++start;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  return error == std::errc() ? value : fallback;
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  NcIniFile profile = LoadProfile();
  return profile.WriteString(section, key, value) && profile.Save(ProfilePath());
}

bool WriteProfileInt(std::string_view section, std::string_view key, int value) {
  return WriteProfileString(section, key, std::to_string(value));
}
