#include "apt/reader_state.h"

#include "engine/engine_state.h"
#include "engine/free_toolpath.h"

AptReaderState aptReader;

void ResetReaderState() {
  AptReaderState& r = aptReader;
  FreeToolpath();
  ncEngine.currentTool = nullptr;
  ncEngine.currentMotion = nullptr;
  ncEngine.currentCutter = nullptr;
  ResetCycleState(r.cycle);

  // What a program leaves behind for the next one.
  AptReaderState kept;
  kept.inputLine = r.inputLine;
  kept.continued = r.continued;
  kept.continuedText = std::move(r.continuedText);
  kept.programPath = std::move(r.programPath);
  kept.cutterDefined = r.cutterDefined;
  kept.toolChangeSeen = r.toolChangeSeen;
  kept.pendingToolId = r.pendingToolId;
  kept.holderName = std::move(r.holderName);
  for (int n = 0; n < 3; ++n) kept.translation[n] = r.translation[n];
  kept.translationOn = r.translationOn;
  kept.useXyTurning = r.useXyTurning;
  kept.circlePending = r.circlePending;
  kept.arcdatPending = r.arcdatPending;
  kept.heldCircleText = std::move(r.heldCircleText);
  kept.heldCircleStatement = r.heldCircleStatement;
  kept.arcDirection = r.arcDirection;
  r = std::move(kept);

  const SystemDefaults& s = ncEngine.settings;
  const float axis[3] = {s.toolAxisX, s.toolAxisY, s.toolAxisZ};
  for (int n = 0; n < 3; ++n) r.toolAxis[n] = r.tlaxisAxis[n] = axis[n];
  r.title = r.programPath;
}
