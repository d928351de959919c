// The profile of a turning insert's tool group, built from its cutter.
#pragma once

#include <cstdint>

#include "apt/insert_outline.h"

struct ClCutter;
struct ClTool;

// The shape values a turning cutter keeps.
InsertShape InsertShapeOf(const ClCutter& insert);

// Builds the insert's outline as the tool's profile (replacing any chain it
// had) and sets the tool's radius and its height (the setting CutterThick).
// The reference point gets the insert's centre. Result kInsertDone,
// kInsertBadParameter for values that make no insert, or
// kInsertOutOfMemory. A kind without an outline makes none and gives
// kInsertDone.
std::int16_t MakeToolProfile(const ClCutter* insert, ClTool* tool, double* referenceX, double* referenceY);
