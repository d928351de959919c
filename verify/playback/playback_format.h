// Byte layout of playback files: a header, one view record per window, one
// tool record per tool with its profile loops, the initial image of every
// window, then the recorded steps. Little-endian, packed without padding.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kPlaybackHeaderSize = 152;
inline constexpr std::size_t kPlaybackViewSize = 92;
inline constexpr std::size_t kPlaybackToolSize = 68;
inline constexpr std::size_t kPlaybackStepSize = 88;
inline constexpr std::size_t kPlaybackHeadSize = 6;  // window head, row or run head, end mark
inline constexpr std::size_t kPlaybackLoopHeadSize = 8;
inline constexpr std::size_t kPlaybackPointSize = 8;
inline constexpr std::size_t kPlaybackSegmentSize = 28;
// The end mark and the length word that close the initial image and steps.
inline constexpr std::size_t kPlaybackTrailerSize = kPlaybackHeadSize + 4;

inline constexpr std::size_t kPlaybackVersionSize = 80;
inline constexpr const char* kPlaybackVersion = "@(#) Kolbrane Version 2.0.0";
// Earlier versions of the same layout that are read as well.
inline constexpr const char* kPlaybackOlderVersions[] = {"@(#) Kolbrane 2.0.0",
                                                         "@(#) Kolbrane Version 1.6.5"};

// The window index of the end mark.
inline constexpr std::uint16_t kPlaybackEndMark = 0xFFFF;

// Loop kinds: a cutter loop (a point ring or a form profile) and the flat
// holder profile of a turning tool. A milling tool's holder ring carries
// its piece's solid type instead.
inline constexpr std::int32_t kPlaybackCutterLoop = 7;
inline constexpr std::int32_t kPlaybackTurningHolderLoop = 6;
