// The shade ramp in which the cut faces are drawn.
#pragma once

// Rebuilds colour slot 0's ramp from ramp base colour 1, or from ramp base
// colour 2 when kind is 2.
void SetCutColorRamp(int kind);
