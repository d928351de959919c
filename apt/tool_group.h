// Tool groups of the toolpath: made by CUTTER, PPRINT FORM, the turning
// insert definitions and, before the first motion of a program without
// any, from the tool defaults of the settings.
#pragma once

#include <cstdint>
#include <string_view>

struct ClCutter;
struct ClTool;
struct pslist;

// Results of the toolpath builders.
inline constexpr std::int16_t kAptBuildDone = 0;
inline constexpr std::int16_t kAptBuildNoSolid = 1;
inline constexpr std::int16_t kAptBuildOutOfMemory = 2;
// A point beyond kNcCoordinateBound, or more motions than a statement may
// make.
inline constexpr std::int16_t kAptBuildPastBound = 3;

// An APT milling cutter from the seven parameters, or none.
ClCutter* NewAptCutter(float D, float R, float E, float F, float A, float B, float H);
// A tool group record that owns the cutter (which may be none), not yet on
// the toolpath; none when memory runs out (the cutter stays the caller's).
ClTool* NewToolGroup(ClCutter* cutter, std::int32_t toolId);
// Half the cutter diameter; a negative B widens the tool by H tan(-B).
float CutterGroupRadius(const ClCutter& cutter);
// Copies the holder name into the group and looks the holder up; with an
// empty name the tool has no holder and no flute length.
std::int16_t LookUpHolder(ClTool* tool, std::string_view holderName);
// Links a list of solids in front of the group's holder solids.
void PrependHolderSolids(ClTool* tool, pslist* pieces);
// The holder in force and the tool solid of a milling cutter group.
std::int16_t BuildMillingTool(ClTool* tool);
// The same with a holder name of the caller's.
std::int16_t BuildMillingTool(ClTool* tool, std::string_view holderName);
// A form milling tool from the cutter library entry name, with the named
// holder: kAptBuildNoSolid when the library gives no solid.
std::int16_t BuildFormMillTool(ClTool* tool, const char* name, std::string_view holderName);
// Appends the group at the tail of the toolpath and makes it current: it
// takes its tool number from the tool-group counter, and the previous
// group's motion chain is closed.
void AppendToolGroup(ClTool* tool);
// The tool id of a new cutter group: the pending one, else the next number.
std::int32_t NextCutterToolId();
// An owned zero-terminated copy from nc_malloc, or none.
char* NcCopyText(std::string_view text);
