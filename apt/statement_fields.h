// The fields of an APT CL statement and the reading of its parameters.
#pragma once

#include <cstdint>
#include <string_view>

struct AptFields;

// Splits a statement into at most maxFields fields. Characters that are not
// printable (a tab among them) count as blanks; a field is a quoted text
// (an unterminated quote runs to the end) or a run of characters up to the
// next blank, comma or slash. Result the number of fields.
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
// Parameter k is present and reads as a number.
bool AptParameterNumber(int k, float& value);
// Parameter k is present and reads as a number, truncated to an integer
// (held within the 32-bit range).
bool AptParameterInteger(int k, std::int32_t& value);
// Parameter k is present and equals the word.
bool AptParameterIs(int k, const char* word);

// A finite decimal number at the start of a field; what follows it is
// ignored. False for anything else ("nan", "inf", hexadecimal numbers).
bool ReadAptNumber(const char* field, float& value);
// A field written as a number that ReadAptNumber does not take: one that
// starts as a number does (a digit or a point after an optional sign) but is
// out of the float range or no decimal number, or the word "nan" or "inf".
// A statement that passes over words never passes over such a field.
bool IsDamagedAptNumber(const char* field);
// The value of a field's leading digits (0 when it has none), held at the
// largest 32-bit integer.
std::int32_t AptLeadingInteger(const char* field);
