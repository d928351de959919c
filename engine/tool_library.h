// Cutters and holders taken by name from the cutter and holder libraries
// (settings CutterFile and HolderFile in DefaultDir). An entry begins with
// the line "Name <name> ..." and lists "Point x y" and "Arc cx cy r" items,
// x the distance from the tool axis and y the height along it; an arc runs
// the shorter way round from the point before it to the point after it.
// Every failure is reported with the library's own message.
#pragma once

struct ClTool;
struct ProfileNode;
struct ProfileSegment;
struct pslist;

// What the revolved reader is asked for.
struct NcRevolvedToolRequest {
  const char* name;
  bool isCutter;       // else a holder
  double splitHeight;  // a cutter splits where its profile first rises through it
  double raise;        // added to every height
  double tolerance;    // of the arcs' chords and of the revolution
};

// What the revolved reader gives: the pieces (a cutter's cutting piece,
// solid type 7, then its piece above the split, type 3; or a holder piece,
// type 6), each holding its point chain as primitive; the profile chain of
// the entry's items; the length named on the entry line ("flute" or
// "MountingLength"; 1e30 when none); the largest radius and height reached.
struct NcRevolvedTool {
  pslist* pieces = nullptr;
  ProfileSegment* profile = nullptr;
  float length = 1e30f;
  float largestRadius = 0;
  float topHeight = 0;
};

// Reads a revolved entry from the axis out and back to the axis. False,
// reported, with nothing in out, when it cannot.
bool ReadToolLibrary(const NcRevolvedToolRequest& request, NcRevolvedTool& out);

// The revolved pieces of a library cutter: the cutting piece up to the
// entry's flute length (or fluteHeight when lower) and the piece above it
// (none when it does not reach that high), the entry's length, the values
// {radius, height} of the tool, and its profile chain into profileSlot
// (may be none; the chain there is replaced). False, reported, when the
// cutter is not found or its profile is bad.
bool LoadCutterProfile(const char* name, double fluteHeight, pslist** firstPiece, pslist** splitPiece,
                       float* length, float values[2], double tolerance, ProfileSegment** profileSlot);
// The revolved pieces of a library holder, raised to start just below the
// top of a cutter of the given length, and the tool's values {largest
// radius, top height, flute length}; the flute length is the entry's
// mounting length when it names one and is left alone otherwise. False,
// reported, when the holder is not found or its profile is bad.
bool LoadHolderProfile(const char* name, double cutterLength, pslist** pieces, float values[3]);

// Reads a flat entry: closed convex loops of lines and arcs, each turned
// counter-clockwise, as a list of profile nodes, with the largest distance
// from the origin they reach. A cutter's entry line gives a and b (0 when
// missing); a holder's points are moved by (a, b). False, reported, with
// no loops, when an entry is not found or holds a bad loop; an entry
// without loops gives none.
bool ReadFormToolLibrary(const char* name, bool isCutter, ProfileNode** loops, double* largestRadius, double* a,
                         double* b);
// The flat solid of a form (turning) cutter, between -CutterThick and
// +CutterThick, into the tool's solid, with its loops as the tool's
// profile; the tool's radius becomes the entry's largest radius and its
// height CutterThick. a and b get the entry's two numbers. False when the
// cutter is not found or has no loops.
bool LoadFormCutterSolid(const char* name, ClTool* tool, double* a, double* b);
// The flat holder of a turning tool, its loops moved by (a, b), between
// -(CutterThick + HolderThick) and HolderThick, in front of the tool's
// holder solids, with its loops as the tool's holder profile; the holder
// values become the largest radius and CutterThick + HolderThick, the
// flute length 1e30. False, reported, when the holder is not found; the
// two holder values are then 0.
bool LoadFormHolderSolid(const char* name, ClTool* tool, double a, double b);
