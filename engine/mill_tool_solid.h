// The solids of an APT milling cutter, built in the tool's own frame: the
// tool axis along +y and the tip at the origin. Faces run counter-clockwise
// about their outward normals, name their node as owner, and have the mates
// of every shared edge paired.
#pragma once

struct ClCutter;
struct ProfileSegment;
struct SolidEdgeUse;
struct SolidFace;
struct SolidVertex;
struct pslist;

// The cutting part of the cutter (solid type 7), revolved with `sides`
// sides (12 when below 1) from its silhouette, or none, after logging why,
// when the cutter parameters make no tool or memory runs out; nothing is
// left allocated then. E and F of a standard cutter are completed and
// written back; when the flute is shorter than H, H becomes the flute
// length. shankOut (may be none) gets the part from there up to the old H
// (solid type 3) or none; profileSlot (may be none) holds the tool's
// profile chain, which is replaced.
pslist* NcCreateMillToolSolid(ClCutter* cutter, double fluteLength, int sides, pslist** shankOut,
                              ProfileSegment** profileSlot);

// The silhouette of the cutter in the (radius, height) half-plane from the
// top down, as a point chain whose vertex normal y holds the height part of
// the outward normal there. bottomRadius comes in as the estimate and goes
// out as the radius of the flat bottom (0 for a pointed tip). None after
// logging the failed conditions or when memory ran out.
SolidEdgeUse* NcCreateApt7Silhouette(const ClCutter* cutter, double topRadius, double* bottomRadius,
                                     int sides, ProfileSegment** profileSlot);

// Revolves the silhouette into `sides` sectors of faces linked behind the
// bottom face (or the top face when there is none), each owned by node,
// with mates paired to each other and to the top and bottom rings. False,
// logged, when memory ran out (the faces made so far stay in the chain).
bool NcCreateSidePolygons(SolidEdgeUse* silhouette, int sides, SolidFace* top, SolidFace* bottom,
                          pslist* node);

// Sets the normal of a revolved surface point whose outward normal has the
// height part ny, at the angle with sine s and cosine c.
void RevolvedVertexNormal(double ny, double s, double c, SolidVertex* vertex);
