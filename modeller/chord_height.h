// The faceting tolerance of curved solids: no chord lies farther than this
// from its arc, in model units.
#pragma once

extern float ChordHeight;
