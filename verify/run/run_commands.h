// What the shell changes in run control between runs and motions: the
// Turbo switch, the "Go to" target, how the program is read, which program
// and which CL IDs are run, and the cutter a rebuilt tool replaces.
#pragma once

#include <cstdint>
#include <string>

#include "engine/run_codes.h"

struct ClCutter;

void NcSetTurbo(bool on);
void NcSetGoToTarget(NcGotoTarget target);
// The read mode of the next run: non-zero reads the program motion by
// motion.
void NcSetRunTimeRead(std::uint8_t mode);
void NcSetProgramPath(const std::string& path);
// The CL IDs whose motions are active; -1 for both leaves all active.
void NcSetClRange(std::int32_t low, std::int32_t high);
// A tool whose cutter was rebuilt: the run goes on with the new cutter.
void NcReplaceCurrentCutter(const ClCutter* old, ClCutter* fresh);
