// The fields of an APT CL statement and the reading of its parameters.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/decimal_number.h"

struct AptFields;

// Splits a statement into at most maxFields fields. Characters that are not
// printable (a tab among them) count as blanks; a field is a quoted text
// (an unterminated quote runs to the end) or a run of characters up to the
// next blank, comma or slash. Blanks around a comma or slash belong to it;
// two commas or slashes with nothing but blanks between them hold an empty
// field, so that a missing value is seen where it is missing. Result the
// number of fields.
int SplitFields(std::string_view line, int maxFields, AptFields& fields);
// Splits a statement as SplitFields does (at most kAptMaxFields fields),
// drops the fields from the first one that begins with "!" (a comment) and
// finds the keyword: the second field when the first is a record number
// (digits only, with more fields after it), else the first. Result the
// number of fields left.
int SplitStatement(std::string_view line, AptFields& fields, int& keywordIndex);
// Upper-cases the ASCII letters of a zero-terminated text in place.
void UpperCaseLine(char* text);

// The text of parameter k (1 is the field after the keyword) of the
// current statement, or none past the parameter count.
char* AptParameter(int k);
// Parameter k is present and reads as a number within the bound.
bool AptParameterNumber(int k, float& value, const QuantityBound& bound = kAnyFloat);
// Parameter k is present and reads as a number within the bound, truncated
// to an integer (held within the 32-bit range).
bool AptParameterInteger(int k, std::int32_t& value, const QuantityBound& bound = kAnyFloat);
// Parameter k is present and equals the word.
bool AptParameterIs(int k, const char* word);

// A field that is one finite decimal number within the bound and nothing
// else. False for anything else ("nan", "inf", hexadecimal numbers, "30abc",
// "3.0.5", an empty field).
bool ReadAptNumber(const char* field, float& value, const QuantityBound& bound = kAnyFloat);
// A field that is neither a number ReadAptNumber takes nor a word: an empty
// field, or one that starts as a number does (a digit, a point or a sign)
// but is out of the float range, no decimal number or followed by text, or
// the word "nan" or "inf". A statement that passes over words never passes
// over such a field.
bool IsDamagedAptNumber(const char* field);
