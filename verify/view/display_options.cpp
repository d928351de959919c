/*
 * Records the shell's display choices as 0 or 1 in the engine state; nothing is redrawn here.
 */
#include "verify/view/display_options.h"

#include "engine/engine_state.h"

void NcSetToolDisplay(bool solid, bool continuous) {
  ncEngine.solidTool = solid ? 1 : 0;
  ncEngine.continuousTool = continuous ? 1 : 0;
}

void NcSetCompareDisplay(bool on) { ncEngine.compareDisplay = on ? 1 : 0; }
