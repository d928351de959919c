#include "modeller/length_units.h"

#include "foundation/text_case.h"

double LengthUnitFactor(int unit) {
  switch (unit) {
    case 1:
      return 0.03937007874015748;
    case 2:
      return 0.39370078740157477;
    case 3:
      return 39.37007874015748;
    case 4:
      return 12.0;
    default:
      return 1.0;
  }
}

int LengthUnitCode(const std::string& word) {
  const char* const words[] = {"inch", "mm", "cm", "meter", "feet"};
  for (int code = 0; code < 5; ++code) {
    if (SameIgnoringCase(word, words[code])) return code;
  }
  return -1;
}
