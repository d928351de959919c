// Reading of numbers from text files: only finite decimal numbers count, so
// "nan", "inf" and hexadecimal forms are not numbers.
#pragma once

// Reads the decimal number that text starts with ([+-]digits[.digits][e[+-]digits],
// digits on at least one side of the point) and ignores whatever follows it.
// False, with value 0, when text does not start with one or its value is not
// a finite double.
bool ReadLeadingDecimal(const char* text, double& value);
