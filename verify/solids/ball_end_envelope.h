// The faceted envelope that a ball-end cutter sweeps while it moves and
// turns from one pose to the next.
#pragma once

struct ClMotion;
struct ClTool;
struct SolidFace;
struct pslist;

// Builds the envelope in model orientation with the start tip at the
// origin: the tool's outline across the motion (flat top, straight sides,
// half circle of the ball) at both poses, joined by a strip of triangles
// and closed at both ends. Every face names the owner. None when a pose's
// axis runs along the motion, the tool is no fit for it, or memory ran out.
SolidFace* SweepMultiAxisCore(const ClTool* tool, const ClMotion* start, const ClMotion* end, pslist* owner);
