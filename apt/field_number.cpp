#include "apt/field_number.h"

#include <charconv>
#include <cmath>
#include <cstring>

float FieldNumberOrZero(const char* text) {
  if (*text == '+') ++text;
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text, text + std::strlen(text), value, std::chars_format::general);
  return error == std::errc() && std::isfinite(value) ? value : 0.0f;
}
