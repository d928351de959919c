// One short cut with the tool parts a library reader built: the pieces are
// swept into a box stock in a small top view and a coarse verdict model,
// so that a tool that cannot be cut with in good time shows as a timeout
// of the reader's target.
#pragma once

struct pslist;

// Cuts a short slanted feed move of the tool parts (either list may be
// none) into a box stock around the tip; leaves the parts as they were.
void FuzzCutShortMotion(pslist* toolSolid, pslist* holderSolids);
