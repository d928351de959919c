// Appending motions to the toolpath.
#pragma once

#include <cstdint>

// Appends a motion with the tip point, the tool axis (made unit length when
// it is not near zero), the CL ID and a dwell in seconds to the current tool
// group, first making the default tool group when the program has none
// yet. With the attribute flag set the motion records the modal state.
// Result kAptBuildDone, kAptBuildNoSolid (the default tool has no solid),
// kAptBuildPastBound (the tip lies beyond the coordinates' bound or is no
// number) or kAptBuildOutOfMemory.
std::int16_t AddMotion(float x, float y, float z, float i, float j, float k, std::int32_t clId,
                       float dwell);
