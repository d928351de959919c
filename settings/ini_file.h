// A profile file of sections and keys ("[Section]" lines, then "key=value"
// lines). Section and key names are matched without regard to case; a
// value is the text after the first "=" with the blanks around it removed.
// Comment and other lines are kept as they stand when the file is saved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class NcIniFile {
 public:
  // The longest line and the largest file a profile may hold.
  static constexpr std::size_t kMaxLine = 4096;
  static constexpr std::size_t kMaxFileSize = 1 << 20;

  // Reads a file; a missing or unreadable file gives an empty profile
  // (false). A file that is not a regular file is refused. Lines may end in LF or CRLF. A file with a line longer than
  // kMaxLine or larger than kMaxFileSize is refused: the profile is empty,
  // Refusal() tells why, and Save writes nothing, so that the refused file
  // is never replaced by what little was read of it.
  bool Load(const std::string& path);
  // The reason the last Load refused its file; empty when it did not.
  const std::string& Refusal() const { return refusal_; }
  // Writes the profile to a file, creating its directory; the old file is
  // replaced only when the new one is complete. False when nothing was
  // written; SaveError() then tells why, unless the file was refused.
  bool Save(const std::string& path);
  // The message naming the file and the system's reason when the last Save
  // failed; empty otherwise.
  const std::string& SaveError() const { return saveError_; }

  bool Has(std::string_view section, std::string_view key) const;
  // The value of a key, or the fallback when the section or key is missing.
  std::string GetString(std::string_view section, std::string_view key, std::string_view fallback = "") const;
  // Sets a key, adding the section and key at their ends when new. Names
  // and values that would break the file's lines are refused (false).
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  struct Line {
    std::string key;  // empty for a comment or other kept line
    std::string text;  // the value, or the whole kept line
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };

  // Index of a named section, or 0 (the lines before any section) when
  // there is none.
  std::size_t SectionIndex(std::string_view name) const;
  const Line* FindLine(std::string_view section, std::string_view key) const;
  // Splits the text into sections and lines; false at a line that is too long.
  bool Parse(const std::string& text);
  std::vector<Section> sections_;  // the first holds the lines before any section
  std::string refusal_;
  std::string saveError_;
};

// The profile file: $KOLBRANE_PROFILE when set, else
// $XDG_CONFIG_HOME/kolbrane/kolbrane.ini, else ~/.config/kolbrane/kolbrane.ini.
std::string ProfilePath();
