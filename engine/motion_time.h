// The machining time of one motion of the toolpath.
#pragma once

struct ClMotion;
struct ClMotionAttr;
struct ClTool;

// Sets the motion's time (seconds) from its dwell and the travel from the
// previous motion under the feed state, and adds it to the machining time.
void MotionTime(ClTool* tool, ClMotion* previousMotion, ClMotion* motion, ClMotionAttr* feedState);
