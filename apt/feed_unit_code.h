// The feed unit words of FEDRAT and CYCLE statements.
#pragma once

#include <cstdint>

// kClFeedIpr, kClFeedIpm, kClFeedMmpr or kClFeedMmpm for "IPR", "IPM",
// "MMPR" or "MMPM" (whole field, as written), else kClFeedNone.
std::int16_t FeedUnitCode(const char* word);
