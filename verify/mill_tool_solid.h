// The solids of a milling cutter, built in the tool's own frame: the tool
// axis along +y and the tip at the origin.
#pragma once

struct ClCutter;
struct ProfileSegment;
struct pslist;

// The cutting part of the cutter (solid type 7), or none when the cutter
// parameters make no tool or memory runs out. shankOut (may be none) gets
// the part above the flute length (solid type 3) or none; profileSlot (may
// be none) holds the tool's profile chain, which is replaced.
pslist* NcCreateMillToolSolid(ClCutter* cutter, double fluteLength, int sides, pslist** shankOut,
                              ProfileSegment** profileSlot);
