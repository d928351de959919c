#include "apt/statement_fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <limits>
#include <vector>

#include "apt/reader_state.h"
#include "foundation/decimal_number.h"

namespace {

bool IsPrintable(unsigned char c) { return c >= 0x80 || (c >= 0x20 && c < 0x7F); }
bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '/'; }
// A separator that ends a field, as a blank does not.
bool IsMark(char c) { return c == ',' || c == '/'; }

void DropCommentFields(AptFields& fields) {
  for (int n = 0; n < fields.count(); ++n)
    if (fields.pointers[n][0] == '!') {
      fields.pointers.resize(n);
      fields.pointers.push_back(nullptr);
      return;
    }
}

bool AllDigits(const char* text) {
  if (*text == '\0') return false;
  for (; *text != '\0'; ++text)
    if (*text < '0' || *text > '9') return false;
  return true;
}

}  // namespace

int SplitFields(std::string_view line, int maxFields, AptFields& fields) {
  std::string& text = fields.text;
  text.assign(line);
  for (char& c : text)
    if (!IsPrintable(static_cast<unsigned char>(c))) c = ' ';

  // Each field is cut out of the copy by writing a zero after it; the copy
  // has room for one more zero than it has characters, and that last zero
  // is the text of every empty field.
  std::vector<std::size_t> starts;
  text.push_back('\0');
  std::size_t at = 0;
  const std::size_t end = text.size() - 1;
  int marks = 0;  // commas and slashes since the last field
  while (static_cast<int>(starts.size()) < maxFields) {
    for (; at < end && IsSeparator(text[at]); ++at) marks += IsMark(text[at]) ? 1 : 0;
    if (at >= end) break;
    for (int empty = starts.empty() ? 0 : marks - 1; empty > 0 && static_cast<int>(starts.size()) < maxFields; --empty)
      starts.push_back(end);
    if (static_cast<int>(starts.size()) >= maxFields) break;
    marks = 0;
    if (text[at] == '\'') {
      const std::size_t close = text.find('\'', at + 1);
      const std::size_t stop = close == std::string::npos || close >= end ? end : close;
      starts.push_back(at + 1);
      text[stop] = '\0';
      at = stop + 1;
    } else {
      starts.push_back(at);
      while (at < end && !IsSeparator(text[at])) ++at;
      marks = IsMark(text[at]) ? 1 : 0;
      text[at] = '\0';
      ++at;
    }
  }
  fields.pointers.clear();
  for (std::size_t start : starts) fields.pointers.push_back(text.data() + start);
  fields.pointers.push_back(nullptr);
  return static_cast<int>(starts.size());
}

int SplitStatement(std::string_view line, AptFields& fields, int& keywordIndex) {
  SplitFields(line, kAptMaxFields, fields);
  DropCommentFields(fields);
  const int count = fields.count();
  keywordIndex = count >= 2 && AllDigits(fields.pointers[0]) ? 1 : 0;
  return count;
}

void UpperCaseLine(char* text) {
  for (; *text != '\0'; ++text)
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

char* AptParameter(int k) {
  const AptReaderState& r = aptReader;
  if (k < 1 || k > r.parameterCount) return nullptr;
  const int index = r.keywordIndex + k;
  return index < r.fields.count() ? r.fields.pointers[index] : nullptr;
}

bool AptParameterNumber(int k, float& value, const QuantityBound& bound) {
  const char* field = AptParameter(k);
  value = 0.0f;
  return field != nullptr && ReadAptNumber(field, value, bound);
}

bool AptParameterInteger(int k, std::int32_t& value, const QuantityBound& bound) {
  float number = 0.0f;
  value = 0;
  if (!AptParameterNumber(k, number, bound)) return false;
  const double limit = std::numeric_limits<std::int32_t>::max();
  value = static_cast<std::int32_t>(std::clamp(std::trunc(static_cast<double>(number)), -limit, limit));
  return true;
}

bool AptParameterIs(int k, const char* word) {
  const char* field = AptParameter(k);
  return field != nullptr && std::strcmp(field, word) == 0;
}

bool ReadAptNumber(const char* field, float& value, const QuantityBound& bound) {
  double number = 0.0;
  value = 0.0f;
  if (ReadDecimalField(field, bound, number) != NumberFault::None || !FitsFloat(number)) return false;
  value = static_cast<float>(number);
  return true;
}

bool IsDamagedAptNumber(const char* field) {
  float value = 0.0f;
  if (field == nullptr || ReadAptNumber(field, value)) return false;
  if (*field == '\0') return true;
  const char* p = field + (*field == '+' || *field == '-');
  if (p != field || (*p >= '0' && *p <= '9') || *p == '.') return true;
  return strncasecmp(p, "nan", 3) == 0 || strncasecmp(p, "inf", 3) == 0;
}
