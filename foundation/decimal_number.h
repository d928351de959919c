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
