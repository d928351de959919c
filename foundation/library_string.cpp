#include "foundation/library_string.h"

#include <algorithm>
#include <cstring>

char* String::CopyOf(const char* text, std::size_t length) {
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

std::size_t String::Size() const { return text_ ? std::strlen(text_) : 0; }

void String::Replace(char* text) {
  delete[] text_;
  text_ = text;
}

String::String(const char* text) {
  if (text) text_ = CopyOf(text, std::strlen(text));
}

String::String(const String& other) : text_(CopyOf(other.text_ ? other.text_ : "", other.Size())) {}

String::String(const int& room) : text_(new char[static_cast<std::size_t>(std::max(room, 0)) + 1]) {
  text_[0] = '\0';
}

String::~String() { delete[] text_; }

String& String::operator=(const char* text) {
  if (!text) text = "";
  Replace(CopyOf(text, std::strlen(text)));
  return *this;
}

String& String::operator=(const String& other) {
  if (this != &other) Replace(CopyOf(other.text_ ? other.text_ : "", other.Size()));
  return *this;
}

bool String::operator==(const char* text) const {
  return text_ && text && std::strcmp(text_, text) == 0;
}

bool String::operator==(const String& other) const { return *this == other.text_; }

bool String::operator!=(const char* text) const { return !(*this == text); }

bool String::operator!=(const String& other) const { return !(*this == other); }

std::uint16_t String::Length() const {
  return static_cast<std::uint16_t>(std::min<std::size_t>(Size(), UINT16_MAX));
}

const char* String::CharAt(std::uint16_t index) const {
  if (!text_ || index > Size()) return nullptr;
  return text_ + index;
}

String String::Mid(std::uint16_t start, std::int16_t count) const {
  std::size_t length = Size();
  if (length == 0) return String("");
  if (start > length) return *this;
  std::size_t rest = length - start;
  std::size_t taken = count < 1 ? rest : std::min<std::size_t>(count, rest);
  String result;
  result.text_ = CopyOf(text_ + start, taken);
  return result;
}

String String::operator+(const String& other) const {
  std::size_t first = Size();
  std::size_t second = other.Size();
  String result;
  result.text_ = new char[first + second + 1];
  if (first) std::memcpy(result.text_, text_, first);
  if (second) std::memcpy(result.text_ + first, other.text_, second);
  result.text_[first + second] = '\0';
  return result;
}

String String::Trim() const {
  std::size_t length = Size();
  if (length == 0) return String("");
  std::size_t first = 0;
  while (first < length && text_[first] == ' ') ++first;
  if (first == length) return String("");
  std::size_t last = length - 1;
  while (text_[last] == ' ') --last;
  String result;
  result.text_ = CopyOf(text_ + first, last - first + 1);
  return result;
}

bool String::Contains(const char* text) const {
  return text_ && text && std::strstr(text_, text) != nullptr;
}
