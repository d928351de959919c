// Reading of numbers from text files: only finite decimal numbers count, so
// "nan", "inf" and hexadecimal forms are not numbers.
#pragma once

// Reads the decimal number that text starts with ([+-]digits[.digits][e[+-]digits],
// digits on at least one side of the point) and ignores whatever follows it;
// end (when given) receives where the number ends. False, with value 0 and
// end at text, when text does not start with one or its value is not a
// finite double.
bool ReadLeadingDecimal(const char* text, double& value, const char** end = nullptr);

// True when the value is finite and within the range of a float: what a
// number must be that a reader keeps as a float.
bool FitsFloat(double value);

// What is wrong with a numeric field of a file, the command line or a
// dialog. A field holds one number and nothing else; blanks around it do
// not count.
enum class NumberFault {
  None,
  Empty,         // no value where one belongs
  NotANumber,    // a word, "nan", "inf", a hexadecimal number, ...
  TrailingText,  // a number followed by more text ("30abc", "3.0.5")
  OutOfRange,    // a number that is not finite or lies outside its bound
};

// The reason a fault gives in a message ("no value", "not a number", ...);
// empty for None.
const char* NumberFaultText(NumberFault fault);

// The bound a kind of quantity has, shared by every reader and dialog that
// takes one, so that what a file may hold a dialog's OK also takes.
struct QuantityBound {
  double lowest;
  double highest;
};
inline constexpr QuantityBound kAnyFloat{-3.4028234e38, 3.4028234e38};

// Reads a field that must be one finite decimal number within the bound
// (inclusive). On a fault value is 0.
NumberFault ReadDecimalField(const char* field, const QuantityBound& bound, double& value);

// Reads a field that must be one whole decimal number ([+-]digits) within
// the bound (inclusive); "2.5" and "2e3" have text after the number "2".
// On a fault value is 0.
NumberFault ReadIntegerField(const char* field, const QuantityBound& bound, long long& value);
