// The movie file (*.mov): a sequence of frame records, each a 108-byte
// header followed by the frame's stored data: 8-bit palette indexes run
// length encoded as (count, value) pairs, or 24-bit raw rows. Integers are
// 32-bit little-endian, the version a 32-bit float.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr std::size_t kMovieHeaderSize = 108;
inline constexpr std::int32_t kMovieIndexedRle = 0;
inline constexpr std::int32_t kMovieRawRgb = 2;
// Frames wider or higher than this are refused as damaged.
inline constexpr std::int32_t kMovieLargestSide = 8192;

struct MovieHeader {
  float version = 2.0f;
  std::int32_t reserved1 = 0, reserved2 = 1, reserved3 = 0, reserved4 = 0;
  std::int32_t pixelFormat = kMovieRawRgb;
  std::int32_t width = 0, height = 0;
  std::int32_t rawSize = 0;     // stride x height
  std::int32_t storedSize = 0;  // bytes that follow the header
  std::int32_t reserved5 = 0;
  std::int32_t frameNumber = 0;
  std::int32_t reserved6 = 0, reserved7 = 0;
  std::int16_t reserved8 = 1;
  std::string name, secondName;  // at most 23 characters each

  // Bytes of one row: the width (8-bit) or three times it, padded to 4.
  std::int32_t Stride() const;
};

std::vector<std::uint8_t> EncodeMovieHeader(const MovieHeader& header);
// False when the bytes are not a header this system can show: a version
// other than 1.0 or 2.0, an unknown pixel format, sides outside 1 to the
// largest, a raw size other than stride x height, or a stored size the
// format cannot have (odd or above twice the raw size for encoded frames,
// other than the raw size for raw ones).
bool DecodeMovieHeader(std::span<const std::uint8_t> bytes, MovieHeader& header);

// Runs of up to 250 equal bytes as (count, value) pairs.
std::vector<std::uint8_t> RunLengthEncode(std::span<const std::uint8_t> raw);
// Expands the pairs into exactly rawSize bytes; false when a count is 0,
// the pairs overrun the size or fall short of it.
bool RunLengthDecode(std::span<const std::uint8_t> stored, std::size_t rawSize, std::vector<std::uint8_t>& raw);
