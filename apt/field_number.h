// Numbers of statement fields that read as 0 when they are none.
#pragma once

// The decimal number at the start of the field (the rest is ignored); 0 when
// the field does not begin with a finite decimal number.
float FieldNumberOrZero(const char* text);
