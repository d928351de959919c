/*
 * Converts a window placement to and from its comma-separated text. Parsing splits the text,
 * demands the exact field count and converts into a local record, which is copied out only when
 * each field succeeded. Both directions use the same field order and must be changed together.
 */
#include "app/window_placement_text.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kFieldCount = 10;

// The number must use up the field: "12x" and an empty field fail. A leading plus is removed
// because from_chars does not accept one, so "+7" gives 7.
template <typename Number>
bool ParseField(std::string_view field, Number& value) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size() && !field.empty();
}

// Empty fields are kept, so "1,,2" gives three and an empty text gives one; the count thus shows a
// missing or extra comma.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

}  // namespace

bool ParseWindowPlacement(std::string_view text, WindowPlacement& placement) {
  const std::vector<std::string_view> fields = SplitFields(text);
  if (fields.size() != kFieldCount) return false;
  WindowPlacement read;
  int* const numbers[] = {&read.minX, &read.minY, &read.maxX, &read.maxY,
                          &read.left, &read.top,  &read.right, &read.bottom};
  if (!ParseField(fields[0], read.flags) || !ParseField(fields[1], read.showCmd)) return false;
  for (std::size_t i = 0; i < std::size(numbers); ++i)
    if (!ParseField(fields[i + 2], *numbers[i])) return false;
  placement = read;
  return true;
}

std::string FormatWindowPlacement(const WindowPlacement& p) {
  // With 32-bit numbers the longest text is 2 * 10 + 8 * 11 digits and signs plus 9 commas, 117
  // characters, so it is not cut.
  char text[160];
  std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd, p.minX, p.minY, p.maxX, p.maxY,
                p.left, p.top, p.right, p.bottom);
  return text;
}
