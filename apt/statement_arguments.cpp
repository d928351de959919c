#include "apt/statement_arguments.h"

#include <cstring>

#include "apt/reader_state.h"
#include "apt/statement_fields.h"

const char* StatementArguments::Text(int n) const {
  const AptFields& fields = aptReader.fields;
  const int index = keywordIndex_ + n;
  if (n < 1 || n > count_ || index >= fields.count()) return "";
  return fields.pointers[index];
}

bool StatementArguments::Is(int n, const char* word) const { return std::strcmp(Text(n), word) == 0; }

bool StatementArguments::HoldsDamagedNumber() const {
  for (int n = 1; n <= count_; ++n)
    if (IsDamagedAptNumber(Text(n))) return true;
  return false;
}

bool StatementArguments::AreNumbers(int first, int count) const {
  float value = 0.0f;
  for (int n = first; n < first + count; ++n)
    if (!ReadAptNumber(Text(n), value)) return false;
  return true;
}

float StatementArguments::Number(int n) const {
  float value = 0.0f;
  return ReadAptNumber(Text(n), value) ? value : 0.0f;
}
