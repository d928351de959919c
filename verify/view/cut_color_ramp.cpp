/*
 * Picks the colour behind slot 0's shades; any kind other than kNcRapidRamp gets the cut's.
 */
#include "verify/view/cut_color_ramp.h"

#include "engine/engine_state.h"
#include "graphics/color_map.h"

void SetCutColorRamp(int kind) { BuildColorRamp(0, ncEngine.rampBaseColors[kind == kNcRapidRamp ? 1 : 0]); }
