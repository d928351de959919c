/*
 * Runs each exchange in the direction saving_ selects, and skips it once failed_ is set, so one
 * refused field is reported and the variables after it keep their values. Numeric fields share one
 * template, which either formats the value or parses, range-checks and stores it. The form of a
 * text is checked in full before ReadLeadingDecimal converts it, so trailing characters are
 * refused. Range checks look at the value passed in, so a dialog calls them after the exchange
 * that reads it.
 */
#include "platform/data_exchange.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "foundation/decimal_number.h"
#include "graphics/message_box.h"
#include "platform/dialog.h"

namespace {

// Strips spaces and tabs at both ends; a text of nothing else becomes empty.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// An optional sign (when allowed) and digits, and nothing else.
bool ParseWhole(const std::string& text, bool allowSign, double& value) {
  const std::string number = Trimmed(text);
  std::size_t digits = 0;
  if (allowSign && !number.empty() && (number[0] == '-' || number[0] == '+')) digits = 1;
  // Catches the empty text (0 and 0) as well as a lone sign (1 and 1).
  if (digits == number.size()) return false;
  for (std::size_t i = digits; i < number.size(); ++i)
    if (number[i] < '0' || number[i] > '9') return false;
  return ReadLeadingDecimal(number.c_str(), value);
}

bool ParseSigned(const std::string& text, double& value) { return ParseWhole(text, true, value); }
bool ParseUnsigned(const std::string& text, double& value) { return ParseWhole(text, false, value); }

std::size_t SkipDigits(const std::string& text, std::size_t at) {
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at;
}

// [+-]digits[.digits][e[+-]digits], digits on one side of the point at
// least, and nothing else.
bool IsDecimalText(const std::string& text) {
  std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  const std::size_t integerEnd = SkipDigits(text, at);
  std::size_t end = integerEnd;
  if (end < text.size() && text[end] == '.') end = SkipDigits(text, end + 1);
  // With digits before the point one character is enough; without them the point needs a digit
  // after it. So "5", "5." and ".5" pass, while "." has length 1 where 2 is required.
  if (end - at < (integerEnd > at ? 1u : 2u)) return false;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    end = SkipDigits(text, exponent);
    // An exponent mark needs digits: "1e+" ends here.
    if (end == exponent) return false;
  }
  return end == text.size();
}

constexpr const char* kNumberPrompt = "Please enter a number.";

std::string Format(const char* format, double value) {
  // Room enough for the formats used here: "%.15g" takes at most 22 characters, and "%.0f" is
  // given just int and unsigned values.
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

bool ReadDialogNumber(const std::string& text, double& value) {
  const std::string number = Trimmed(text);
  return IsDecimalText(number) && ReadLeadingDecimal(number.c_str(), value);
}

void DataExchange::Fail(int id, std::string_view message) {
  // Keeps the first message and focus when further checks fail in the same exchange.
  if (failed_) return;
  failed_ = true;
  ShowMessageBox(message, dialog_.Caption(), kMbOk | kMbIconExclamation);
  dialog_.SetFocusTo(id);
}

void DataExchange::Text(int id, std::string& value) {
  if (!Active()) return;
  if (saving_)
    value = dialog_.ItemText(id);
  else
    dialog_.SetItemText(id, value);
}

template <class T>
void DataExchange::Number(int id, T& value, const char* format, bool (*parse)(const std::string&, double&),
                          const char* message) {
  if (!Active()) return;
  if (!saving_) {
    // A double holds every 32-bit int and unsigned exactly, so "%.0f" shows them without loss.
    dialog_.SetItemText(id, Format(format, static_cast<double>(value)));
    return;
  }
  double parsed = 0.0;
  // The range is tested before the cast, since converting a double that does not fit an integer
  // type is undefined. For int, 2147483648 is refused and value keeps what it had.
  if (!parse(dialog_.ItemText(id), parsed) || parsed < std::numeric_limits<T>::lowest() ||
      parsed > std::numeric_limits<T>::max())
    return Fail(id, message);
  value = static_cast<T>(parsed);
}

void DataExchange::Text(int id, int& value) { Number(id, value, "%.0f", ParseSigned, "Please enter an integer."); }

void DataExchange::Text(int id, unsigned& value) {
  Number(id, value, "%.0f", ParseUnsigned, "Please enter a positive integer.");
}

void DataExchange::Text(int id, float& value) { Number(id, value, "%.6g", ReadDialogNumber, kNumberPrompt); }

void DataExchange::Text(int id, double& value) { Number(id, value, "%.15g", ReadDialogNumber, kNumberPrompt); }

void DataExchange::NumberText(int id, const std::string& text, double low, double high) {
  if (!Active() || !saving_) return;
  double value = 0.0;
  // The float limit comes before low and high, so "1e39" gets the general prompt rather than the
  // range message.
  if (!ReadDialogNumber(text, value) || std::fabs(value) > std::numeric_limits<float>::max())
    return Fail(id, kNumberPrompt);
  MinMax(id, value, low, high);
}

void DataExchange::Check(int id, int& value) {
  if (!Active()) return;
  if (saving_)
    value = dialog_.IsButtonChecked(id);
  else
    dialog_.CheckButton(id, value);
}

void DataExchange::Radio(int firstId, int& value) {
  if (!Active()) return;
  const std::vector<int> group = dialog_.RadioGroup(firstId);
  if (saving_) {
    // The result is a position in the group, not an id: with radios 20, 21 and 22 and 21 checked,
    // it is 1.
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i)
      if (dialog_.IsButtonChecked(group[i]) != 0) value = static_cast<int>(i);
    return;
  }
  // All are cleared first, so a value outside the group, such as -1, leaves none checked.
  for (std::size_t i = 0; i < group.size(); ++i) dialog_.CheckButton(group[i], 0);
  if (value >= 0 && value < static_cast<int>(group.size())) dialog_.CheckButton(group[value], 1);
}

void DataExchange::Selection(int id, int& value) {
  if (!Active()) return;
  if (saving_)
    value = dialog_.CurSel(id);
  else
    dialog_.SetCurSel(id, value);
}

void DataExchange::MinMax(int id, int value, int low, int high) {
  if (!Active() || !saving_ || (value >= low && value <= high)) return;
  Fail(id, "Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".");
}

void DataExchange::MinMax(int id, double value, double low, double high) {
  // A NaN passes neither comparison and is therefore refused.
  if (!Active() || !saving_ || (value >= low && value <= high)) return;
  Fail(id, "Please enter a number between " + Format("%g", low) + " and " + Format("%g", high) + ".");
}
