// The codes of a run that the engine's floors share: go-to targets, run
// states, cut-error kinds and the motion kinds handed to the cutters.
#pragma once

#include <cstdint>

// "Go to" targets (gotoTarget, runTarget). The playback commands use 6 to
// 9 for the same four; NcSimMode maps them back.
inline constexpr std::int32_t kNcGotoEnd = 1;
inline constexpr std::int32_t kNcGotoNextTool = 2;
inline constexpr std::int32_t kNcGotoNextClPoint = 3;
inline constexpr std::int32_t kNcGotoNextError = 5;

// Run states (runState).
inline constexpr std::int32_t kNcRunOrdinary = 1;
inline constexpr std::int32_t kNcRunBatchPrepared = 2;
inline constexpr std::int32_t kNcRunBatch = 3;

// Cut-error kinds, in report order.
inline constexpr int kNcErrorFixtureCut = 1;
inline constexpr int kNcErrorRapidCut = 2;
inline constexpr int kNcErrorHolderHit = 3;
inline constexpr int kNcErrorAboveFlute = 4;

// Motion kinds SimulateMotion hands to the cutters.
inline constexpr int kNcMotionTurning = 2;
inline constexpr int kNcMotionFixedAxis = 3;
inline constexpr int kNcMotionMultiAxis = 5;
