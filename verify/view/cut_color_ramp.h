// The shade ramp in which the cut faces are drawn.
#pragma once

// The two ramps: the cut's, and the one a rapid move is drawn in.
inline constexpr int kNcCutRamp = 1;
inline constexpr int kNcRapidRamp = 2;

// Rebuilds colour slot 0's ramp from ramp base colour 1, or from ramp base
// colour 2 for kNcRapidRamp.
void SetCutColorRamp(int kind);
