// Length units of the files the modeller reads; lengths are held in inches.
#pragma once

#include <string>

// Inch (0, and any code outside 1..4), millimetre (1), centimetre (2),
// metre (3) and foot (4): the factor that turns a length into inches.
double LengthUnitFactor(int unit);

// The code of a unit word, in any case: "inch" 0, "mm" 1, "cm" 2, "meter" 3,
// "feet" 4; -1 for any other word.
int LengthUnitCode(const std::string& word);
// The word of a unit code, as LengthUnitCode reads it; inch for a code
// outside 0..4.
const char* LengthUnitWord(int code);
