// Release of the toolpath: tool groups with their motions, cutters,
// tool and holder solids, profiles and names.
#pragma once

struct ClTool;

// Releases everything a tool group owns and the group record itself; the
// group must not be on the toolpath list any more.
void FreeToolGroup(ClTool* tool);
// Releases the whole toolpath list and empties it.
void FreeToolpath();
