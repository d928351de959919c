// The tools of the loaded toolpath as the tool slots of a G-code job, and
// the toolpath's tools rebuilt from the slots after the user edited them.
#pragma once

#include <vector>

#include "gcode/gcode_job.h"

struct ClTool;

// What filling a job's slots from the toolpath gave.
struct ToolpathSlots {
  int written = 0;
  bool toolsLeftOut = false;  // tools found no free slot
};

// Replaces the job's slots by the toolpath's tools, one slot per tool id,
// in list order; tools without cutter or form tool name are skipped, and
// tools beyond the job's slot table are left out.
ToolpathSlots FillJobFromToolpath(GcodeJob& job);

// Builds the cutter, profile and solids of a fresh tool record from a
// slot. False for a type it cannot build or a build that fails; what was
// made stays in the record for its owner to release.
bool BuildToolFromJobTool(JobTool& slot, ClTool* tool);

// Rebuilds every toolpath tool that has a slot; a tool whose build fails
// keeps its definition and its number is returned. The engine's current
// cutter follows its tool.
std::vector<int> RebuildToolpathTools(GcodeJob& job);
