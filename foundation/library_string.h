// String: the text type of the simulator library. A string holds either no
// text (null) or a heap copy of a NUL-terminated text. Both count as length
// 0, but a null text never compares equal to anything, "" included.
#pragma once

#include <cstddef>
#include <cstdint>

class String {
 public:
  String() = default;
  // A null pointer gives a null text.
  String(const char* text);
  // Always a deep copy; a null text copies as "".
  String(const String& other);
  // An empty text with room for room characters.
  explicit String(const int& room);
  ~String();

  // Both assignments read the source before freeing the old text, so a
  // string may be assigned itself or a pointer into its own text. A null
  // source gives "".
  String& operator=(const char* text);
  String& operator=(const String& other);

  // Case-sensitive; false whenever either side is null.
  bool operator==(const char* text) const;
  bool operator==(const String& other) const;
  bool operator!=(const char* text) const;
  bool operator!=(const String& other) const;

  // Lengths are 16-bit: a text beyond 65535 characters reports 65535.
  std::uint16_t Length() const;
  // The character at index; index == length gives the terminator. Null when
  // the text is null or index lies beyond the terminator.
  const char* CharAt(std::uint16_t index) const;
  // The text, "" for a null text.
  const char* Text() const { return text_ ? text_ : ""; }
  // count characters from start; count < 1 takes the rest. A start beyond
  // the end gives a copy of the whole string; an empty string gives "".
  String Mid(std::uint16_t start, std::int16_t count) const;
  String operator+(const String& other) const;
  // A copy without leading and trailing ' ' (other white space stays).
  String Trim() const;
  bool Contains(const char* text) const;

 private:
  static char* CopyOf(const char* text, std::size_t length);
  std::size_t Size() const;
  void Replace(char* text);

  char* text_ = nullptr;
};
