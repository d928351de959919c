#include "verify/run/run_commands.h"

#include "engine/engine_state.h"

void NcSetTurbo(bool on) { ncEngine.turbo = on ? 1 : 0; }

void NcSetGoToTarget(NcGotoTarget target) { ncEngine.gotoTarget = target; }

void NcSetRunTimeRead(std::uint8_t mode) { ncEngine.runTimeRead = mode; }

void NcSetProgramPath(const std::string& path) { ncEngine.programPath = path; }

void NcSetClRange(std::int32_t low, std::int32_t high) {
  ncEngine.clRangeLow = low;
  ncEngine.clRangeHigh = high;
}

void NcReplaceCurrentCutter(const ClCutter* old, ClCutter* fresh) {
  if (ncEngine.currentCutter == old) ncEngine.currentCutter = fresh;
}
