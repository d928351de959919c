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

namespace {

const char* const kUnitWords[] = {"inch", "mm", "cm", "meter", "feet"};

}  // namespace

int LengthUnitCode(const std::string& word) {
  for (int code = 0; code < 5; ++code) {
    if (SameIgnoringCase(word, kUnitWords[code])) return code;
  }
  return -1;
}

const char* LengthUnitWord(int code) { return kUnitWords[code >= 0 && code < 5 ? code : 0]; }
