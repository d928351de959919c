// The codes of a run that the engine's floors share: go-to targets, run
// states, cut kinds and cut-error kinds.
#pragma once

#include <cstdint>

// "Go to" targets (gotoTarget, runTarget). The backward four (6 to 9) are
// the playback commands'; entering simulation turns each into its forward
// counterpart.
enum NcGotoTarget : std::int32_t {
  kNcGotoEnd = 1,
  kNcGotoNextTool = 2,
  kNcGotoNextClPoint = 3,
  kNcGotoNextError = 5,
  kNcGotoBeginning = 6,
  kNcGotoPreviousTool = 7,
  kNcGotoPreviousClPoint = 8,
  kNcGotoPreviousError = 9,
};

// Run states (runState).
enum NcRunState : std::int32_t {
  kNcRunOrdinary = 1,
  kNcRunBatchPrepared = 2,
  kNcRunBatch = 3,
};

// How a motion is cut: with a turning insert, with the tool's axis fixed,
// or with the axis turning; lastCutKind keeps the kind of the last cut,
// kNcCutNone when nothing was cut since the run's errors were cleared.
enum NcCutKind : std::int32_t {
  kNcCutNone = 1,
  kNcCutTurning = 3,
  kNcCutFixedAxis = 5,
  kNcCutMultiAxis = 7,
};

// Cut-error kinds, in report order.
enum NcCutError : int {
  kNcErrorFixtureCut = 1,
  kNcErrorRapidCut = 2,
  kNcErrorHolderHit = 3,
  kNcErrorAboveFlute = 4,
};
