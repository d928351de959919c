#include "verify/cut_color_ramp.h"

#include "app/color_map.h"
#include "verify/engine_state.h"

void SetCutColorRamp(int kind) { BuildColorRamp(0, ncEngine.rampBaseColors[kind == 2 ? 1 : 0]); }
