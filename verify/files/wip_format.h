// Byte layout of WIP files: little-endian records packed without padding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "verify/files/byte_records.h"

inline constexpr std::size_t kWipHeaderSize = 148;
inline constexpr std::size_t kWipViewportSize = 184;
inline constexpr std::size_t kWipSegmentSize = 20;
inline constexpr std::size_t kWipSolidHeadSize = 4;
inline constexpr std::size_t kWipProfilePointSize = 8;
// The verdict model after the solids: its head (cell size, fixture box),
// then for each grid its record and its cells, in one of two layouts that
// the header's model field names in its high byte (its low byte counts the
// grids):
// - plain (the first files that held the model): each grid's cell counts,
//   then its segment records;
// - runs: the byte count and the CRC-32 of the rest of the part, then the
//   head, and each grid's cells row by row as runs of equal cells: the
//   run's length and its cells' segment count (varints), then their
//   segment records once. A cell of more than kWipMostRunSegments segments
//   stands alone in its run.
inline constexpr std::size_t kWipModelHeadSize = 28;
inline constexpr std::size_t kWipModelGridSize = 88;
inline constexpr std::size_t kWipModelCheckSize = 8;
inline constexpr int kWipModelPlain = 0, kWipModelRuns = 1;
inline constexpr int kWipModelLayoutShift = 8;
inline constexpr std::uint64_t kWipMostRunSegments = 4;

// Header fields: offset and size.
inline constexpr std::size_t kWipVersionAt = 0, kWipVersionSize = 40;
inline constexpr std::size_t kWipTimeAt = 40, kWipTimeSize = 32;
inline constexpr std::size_t kWipHistoryLengthAt = 72;
inline constexpr std::size_t kWipColorModeAt = 74, kWipColorModeSize = 32;
inline constexpr std::size_t kWipCompressionAt = 106, kWipCompressionSize = 32;
inline constexpr std::size_t kWipWindowCountAt = 138;
inline constexpr std::size_t kWipColorCountAt = 140;
inline constexpr std::size_t kWipModelGridCountAt = 142;  // 0 in files without the model; its layout above
inline constexpr std::size_t kWipSolidCountAt = 144;

inline constexpr const char* kWipTag = "@(#)";
inline constexpr const char* kWipVersion = " WIP Version 1";
