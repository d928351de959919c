// The default tool of a program that defines no tool of its own: the Tool
// menu switches it off (its tool group leaves the toolpath) and on again
// (the group comes back with the tool settings); and the cutter limits of
// the settings applied again to every tool.
#pragma once

// Applies the default-tool option (ncEngine.defaultToolOption). Only the
// tool group made implicitly for a program without tools is ever taken
// out of the toolpath.
void SetDefaultTool();
// Applies the cutter limits again after they changed: each milling
// cutter's height and diameter as read, kept within the limits; tools
// whose size changed are built again.
void RebuildDefaultTool();
// Releases a default tool group taken out of the toolpath; a new program
// is being read.
void FreeTakenOutDefaultTool();
