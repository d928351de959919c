/*
 * Keeps a profile in memory as an ordered list of sections, each an ordered list of lines, so that
 * saving gives back the order and the comments that were read. Load fills the list through Parse,
 * the lookups and WriteString work on it through SectionIndex, and Save turns it back into text.
 * Element 0 has no name and holds what stands before the first header. A refusal set by Load stays
 * until the next Load and makes Save write nothing.
 */
#include "settings/ini_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/regular_file.h"
#include "foundation/replaced_file.h"
#include "resources/string_table.h"

namespace {

// Only A to Z are folded, whatever the locale; bytes outside ASCII must be equal.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const unsigned char x = a[i], y = b[i];
    const unsigned char lx = x >= 'A' && x <= 'Z' ? x + 32 : x, ly = y >= 'A' && y <= 'Z' ? y + 32 : y;
    if (lx != ly) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The text of id filled in printf style.
template <class... Values>
std::string FormattedText(unsigned id, Values... values) {
  // The first snprintf only measures. The buffer gets one place more for the terminating zero,
  // which pop_back then removes; a negative size, a formatting failure, ends as an empty text. The
  // values must match the conversions of the table's text in number and type, as the compiler
  // cannot check them here.
  const std::string format(LookupString(id));
  const int size = std::snprintf(nullptr, 0, format.c_str(), values...);
  std::string text(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), values...);
  text.pop_back();
  return text;
}

// The refusal text of id for the file, with the limit it broke.
std::string RefusalText(unsigned id, const std::string& path, std::size_t limit) {
  return FormattedText(id, path.c_str(), static_cast<int>(limit));
}

// The text of id with the file's path and the system's reason.
std::string FileErrorText(unsigned id, const std::string& path, const std::string& reason) {
  return FormattedText(id, path.c_str(), reason.c_str());
}

// An unset variable and an empty one look the same to the caller; the null of getenv must not
// reach std::string.
std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

bool NcIniFile::Load(const std::string& path) {
  // The unnamed section has to exist before Parse runs, which adds each line to the last section.
  sections_.assign(1, Section{});
  refusal_.clear();
  // A named pipe would hold the start-up until someone writes to it.
  if (const std::string kind = NotRegularFileText(path); !kind.empty()) {
    refusal_ = FileErrorText(IDS_PROFILE_NOT_READ, path, kind);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  // No refusal is set here, so a profile that does not exist yet can still be created by Save.
  if (!in) return false;
  std::string text(kMaxFileSize + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  // A profile saved by an editor that marks UTF-8 keeps its first section.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  if (text.size() > kMaxFileSize) {
    refusal_ = RefusalText(IDS_PROFILE_TOO_LARGE, path, kMaxFileSize);
  } else if (!Parse(text)) {
    refusal_ = RefusalText(IDS_PROFILE_LINE_TOO_LONG, path, kMaxLine);
  }
  if (refusal_.empty()) return true;
  // Parse may have added sections before it met the line that is too long; they are dropped.
  sections_.assign(1, Section{});
  return false;
}

// "[ Main ]" opens the section "Main", and "Dir = a=b" gives the key "Dir" with the value "a=b". A
// header that appears twice makes two sections, of which lookups see the first, since SectionIndex
// stops there.
bool NcIniFile::Parse(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Measured after the CR is gone, so a CRLF file may have lines just as long as an LF file.
    if (raw.size() > kMaxLine) return false;
    const std::string_view line = Trim(raw);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      sections_.push_back(Section{std::string(Trim(line.substr(1, line.size() - 2))), {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    const bool comment = !line.empty() && (line.front() == ';' || line.front() == '#');
    // Blank lines, comments, lines without "=" and lines with nothing before it are stored
    // untrimmed under an empty key, which is the mark Save and FindLine go by.
    if (equals == std::string_view::npos || comment || Trim(line.substr(0, equals)).empty())
      sections_.back().lines.push_back(Line{"", raw});
    else
      sections_.back().lines.push_back(
          Line{std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1)))});
  }
  return true;
}

bool NcIniFile::Save(const std::string& path) {
  saveError_.clear();
  if (!refusal_.empty()) return false;
  std::string text;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    // Section 0 gets no header. Key lines are rebuilt, so "Dir = x" is saved as "Dir=x", and each
    // line ends in LF even when the file came with CRLF.
    if (i > 0) text += "[" + sections_[i].name + "]\n";
    for (const Line& line : sections_[i].lines) text += line.key.empty() ? line.text + "\n" : line.key + "=" + line.text + "\n";
  }
  std::error_code error;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  std::string reason;
  if (ReplaceFileContents(path, text, reason)) return true;
  saveError_ = FileErrorText(IDS_PROFILE_NOT_WRITTEN, path, reason);
  return false;
}

std::size_t NcIniFile::SectionIndex(std::string_view name) const {
  for (std::size_t i = 1; i < sections_.size(); ++i)
    if (SameName(sections_[i].name, name)) return i;
  return 0;
}

const NcIniFile::Line* NcIniFile::FindLine(std::string_view section, std::string_view key) const {
  const std::size_t index = SectionIndex(section);
  // Index 0 stands for "not found", so the keys before the first header are not searched.
  if (index == 0) return nullptr;
  for (const Line& line : sections_[index].lines)
    if (!line.key.empty() && SameName(line.key, key)) return &line;
  return nullptr;
}

bool NcIniFile::Has(std::string_view section, std::string_view key) const {
  return FindLine(section, key) != nullptr;
}

std::string NcIniFile::GetString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const Line* line = FindLine(section, key);
  return line != nullptr ? line->text : std::string(fallback);
}

bool NcIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // Refused is what Parse would read back differently: outer blanks would be trimmed, a line break
  // would split the line, a key with "=" would end early, and one starting with ";", "#" or "["
  // could pass for a comment or a header.
  const bool badSection = Trim(section).size() != section.size() || section.empty() ||
                          section.find_first_of("[]\r\n") != std::string_view::npos;
  const bool badKey = Trim(key).size() != key.size() || key.empty() ||
                      key.find_first_of("=;#[\r\n") == 0 || key.find_first_of("=\r\n") != std::string_view::npos;
  if (badSection || badKey || value.find_first_of("\r\n") != std::string_view::npos) return false;
  // A profile that was never loaded has no sections at all. Without the unnamed one, the new
  // section would land at index 0, where lookups miss it and Save writes no header.
  if (sections_.empty()) sections_.assign(1, Section{});
  std::size_t index = SectionIndex(section);
  if (index == 0) {
    sections_.push_back(Section{std::string(section), {}});
    index = sections_.size() - 1;
  }
  for (Line& line : sections_[index].lines)
    if (!line.key.empty() && SameName(line.key, key)) {
      line.text = Trim(value);
      return true;
    }
  sections_[index].lines.push_back(Line{std::string(key), std::string(Trim(value))});
  return true;
}

std::string ProfilePath() {
  const std::string chosen = EnvironmentValue("KOLBRANE_PROFILE");
  if (!chosen.empty()) return chosen;
  std::string config = EnvironmentValue("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask, and the folder
  // under HOME is taken.
  if (config.empty() || config.front() != '/') config = EnvironmentValue("HOME") + "/.config";
  return config + "/kolbrane/kolbrane.ini";
}
