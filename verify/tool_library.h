// Cutters and holders taken by name from the cutter and holder libraries
// (settings CutterFile and HolderFile in DefaultDir).
#pragma once

struct ClTool;
struct pslist;

// The revolved pieces of a library cutter: the cutting piece up to the
// flute height and the piece above it (none when it does not reach that
// high), the entry's length and the values {radius, height} of the tool.
// False, reported, when the cutter is not found or its profile is bad.
bool LoadCutterProfile(const char* name, double fluteHeight, pslist** firstPiece, pslist** splitPiece,
                       float* length, float values[2], double tolerance);
// The revolved pieces of a library holder, raised to sit on a cutter of the
// given length, and the tool's values {holder value 1, holder value 2,
// flute length}. False, reported, when the holder is not found.
bool LoadHolderProfile(const char* name, double cutterLength, pslist** pieces, float values[3]);
// The flat solid of a form (turning) cutter, between -CutterThick and
// +CutterThick, into the tool's solid; the tool's radius becomes the entry's
// largest radius and its height CutterThick. a and b get the entry's two
// numbers. False, reported, when the cutter is not found.
bool LoadFormCutterSolid(const char* name, ClTool* tool, double* a, double* b);
// The flat holder of a turning tool, its loops moved by (a, b), into the
// tool's holder solids, with the tool's holder values and flute length.
// False, reported, when the holder is not found; the two holder values are
// then 0.
bool LoadFormHolderSolid(const char* name, ClTool* tool, double a, double b);
