// The cut colours the run gives its tools.
#pragma once

struct ClMotion;
struct ClTool;

// The next of the ten cut colours; at the wrap to colour 1 the old cuts
// are recoloured first when redrawAtWrap and the option ask for it.
void NextToolColor(bool redrawAtWrap);
// Chooses the tool's colour ramp for the record that ends the next motion:
// the second (rapid) ramp for a rapid or over-fast move, else the first.
void SetToolDisplayColor(const ClMotion* record);
// Cuts on in the colour the run gave the tool when it started (a zoom run
// repeats the run's colours).
void UseToolColorIndex(const ClTool* tool);
