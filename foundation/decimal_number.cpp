#include "foundation/decimal_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipDigits(const char* p) {
  while (IsDigit(*p)) ++p;
  return p;
}

// The end of the decimal number at the start of text, or text itself when
// there is none.
const char* DecimalEnd(const char* text) {
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  const char* integerEnd = SkipDigits(p);
  const char* end = integerEnd;
  if (*end == '.') end = SkipDigits(end + 1);
  if (integerEnd == p && end - p < 2) return text;  // no digit at all
  if (*end == 'e' || *end == 'E') {
    const char* exponent = end + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    if (IsDigit(*exponent)) end = SkipDigits(exponent);
  }
  return end;
}

}  // namespace

bool ReadLeadingDecimal(const char* text, double& value, const char** numberEnd) {
  value = 0.0;
  if (numberEnd != nullptr) *numberEnd = text;
  if (!text) return false;
  const char* end = DecimalEnd(text);
  if (end == text) return false;
  const char* first = *text == '+' ? text + 1 : text;
  double parsed = 0.0;
  auto [stop, error] = std::from_chars(first, end, parsed);
  // from_chars refuses underflow as well as overflow; strtod tells them
  // apart (a tiny value is a valid number near zero).
  if (error == std::errc::result_out_of_range) parsed = std::strtod(std::string(first, end).c_str(), nullptr);
  else if (error != std::errc() || stop != end) return false;
  if (!std::isfinite(parsed)) return false;
  value = parsed;
  if (numberEnd != nullptr) *numberEnd = end;
  return true;
}

bool FitsFloat(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

const char* NumberFaultText(NumberFault fault) {
  switch (fault) {
    case NumberFault::None: return "";
    case NumberFault::Empty: return "no value";
    case NumberFault::NotANumber: return "not a number";
    case NumberFault::TrailingText: return "text after the number";
    case NumberFault::OutOfRange: return "out of range";
  }
  return "";
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// A field that starts as a number would but is none: an overflowing
// exponent or an absurd length of digits.
bool LooksNumeric(const char* p) {
  if (*p == '+' || *p == '-') ++p;
  if (*p == '.') ++p;
  return IsDigit(*p);
}

}  // namespace

NumberFault ReadDecimalField(const char* field, const QuantityBound& bound, double& value) {
  value = 0.0;
  if (field == nullptr) return NumberFault::Empty;
  const char* start = SkipBlanks(field);
  if (*start == '\0') return NumberFault::Empty;
  double parsed = 0.0;
  const char* end = start;
  if (!ReadLeadingDecimal(start, parsed, &end)) {
    return LooksNumeric(start) && DecimalEnd(start) != start ? NumberFault::OutOfRange : NumberFault::NotANumber;
  }
  if (*SkipBlanks(end) != '\0') return NumberFault::TrailingText;
  if (parsed < bound.lowest || parsed > bound.highest) return NumberFault::OutOfRange;
  value = parsed;
  return NumberFault::None;
}

NumberFault ReadIntegerField(const char* field, const QuantityBound& bound, long long& value) {
  value = 0;
  constexpr QuantityBound kAnyDouble{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  double number = 0.0;
  const NumberFault fault = ReadDecimalField(field, kAnyDouble, number);
  if (fault != NumberFault::None) return fault;
  const char* p = SkipBlanks(field);
  if (*p == '+' || *p == '-') ++p;
  if (*SkipBlanks(SkipDigits(p)) != '\0') return NumberFault::TrailingText;
  if (number < bound.lowest || number > bound.highest) return NumberFault::OutOfRange;
  value = static_cast<long long>(number);
  return NumberFault::None;
}
