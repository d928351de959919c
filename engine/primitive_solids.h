// Faceted solids built from the primitives of the solids list.
#pragma once

struct BoxPrimitive;
struct CylinderPrimitive;
struct ProfilePrimitive;
struct SolidFace;
struct pslist;

// Six faces of four vertices each; none (logged) when memory runs out.
SolidFace* NcCreateBoxSolid(const BoxPrimitive* box);
// TurnRevSides + 2 faces; none (logged) for a radius not above 0, end
// points alike, a side count below 3 or beyond kTurnRevSidesBound, and when
// memory runs out.
SolidFace* NcCreateCylinderSolid(const CylinderPrimitive* cylinder);
// The prism of a closed profile swept along its vector; none (logged) for
// a missing or degenerate profile or when memory runs out.
SolidFace* NcCreateProfileSolid(ProfilePrimitive* profile);

// Builds the node's solid from its primitive unless it has one. False when
// the primitive is missing or unknown or its builder made no solid.
bool BuildSolidFromPrimitive(pslist* node);
// BuildSolidFromPrimitive for every node of the solids list, stopping at
// the first failure.
bool BuildSolidsFromPrimitives();
