#include "modeller/length_units.h"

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
