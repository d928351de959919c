#include "apt/field_number.h"

#include "apt/statement_fields.h"

float FieldNumberOrZero(const char* text) {
  float value = 0.0f;
  return ReadAptNumber(text, value) ? value : 0.0f;
}
