// Release of the toolpath: tool groups with their motions, cutters,
// tool and holder solids, profiles and names.
#pragma once

struct ClMotion;
struct ClTool;

// Releases everything a tool group owns and the group record itself; the
// group must not be on the toolpath list any more.
void FreeToolGroup(ClTool* tool);
// Releases what a tool group owns; a group on the toolpath list is then
// unlinked and released too, any other is left empty for its owner.
void FreeRunData(ClTool* tool);
// Unlinks a motion from its tool group and releases it with its record;
// nothing when the motion is not on the group's list.
void FreeMotionRecord(ClMotion* motion, ClTool* tool);
// Releases the whole toolpath list and empties it.
void FreeToolpath();
