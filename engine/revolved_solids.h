// Tool pieces of revolved and flat profiles, in the tool-local frame (the
// tool axis is local +Y). A piece is a solids-list node of solid type
// kNcSolidCutting, kNcSolidAboveFlute or kNcSolidHolder whose faces name it
// as their owner, run counter-clockwise about their outward normals and
// have the mates of every shared edge paired.
#pragma once

#include <cstdint>

struct ProfileNode;
struct SolidEdgeUse;
struct pslist;

// Builds node's solid by revolving its (radius, height) point chain about
// the height axis: one band of faces per chain segment, one face per step.
// The sides come from the tolerance (TurnRevSides when it is 0), at most
// 500. With smooth set, vertices take the normal of the revolved segment
// at their angle; otherwise the face's normal. False when the chain reaches
// no positive radius or memory ran out.
bool RevolveProfileRing(SolidEdgeUse* ring, pslist* node, bool smooth, double tolerance);

// One prism node per profile node, of the given solid type, from the lower
// to the upper height: a profile point (x, y) lies at local (y, height, x).
// The nodes are chained and stored through out. False when memory ran out
// (nothing is stored then).
bool MakeRevolvedSolid(const ProfileNode* profiles, double lower, double upper,
                       std::uint16_t solidType, pslist** out);
