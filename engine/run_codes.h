// The codes of a run that the engine's floors share: go-to targets, run
// states, cut kinds and cut-error kinds.
#pragma once

#include <cstdint>

// "Go to" targets (gotoTarget, runTarget). The playback commands use 6 to
// 9 for the same four; NcSimMode maps them back.
inline constexpr std::int32_t kNcGotoEnd = 1;
inline constexpr std::int32_t kNcGotoNextTool = 2;
inline constexpr std::int32_t kNcGotoNextClPoint = 3;
inline constexpr std::int32_t kNcGotoNextError = 5;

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
