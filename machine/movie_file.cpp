#include "machine/movie_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int kLongestRun = 250;
constexpr std::size_t kNameSize = 24;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t GetU32(std::span<const std::uint8_t> in, std::size_t at) {
  return in[at] | (in[at + 1] << 8) | (in[at + 2] << 16) | (static_cast<std::uint32_t>(in[at + 3]) << 24);
}

void PutName(std::vector<std::uint8_t>& out, const std::string& name) {
  std::uint8_t field[kNameSize] = {};
  std::memcpy(field, name.data(), std::min(name.size(), kNameSize - 1));
  out.insert(out.end(), field, field + kNameSize);
}

std::string GetName(std::span<const std::uint8_t> in, std::size_t at) {
  const auto* first = reinterpret_cast<const char*>(in.data() + at);
  return std::string(first, strnlen(first, kNameSize));
}

}  // namespace

std::int32_t MovieHeader::Stride() const {
  const std::int64_t bytes = pixelFormat == kMovieIndexedRle ? width : 3LL * width;
  return static_cast<std::int32_t>((bytes + 3) / 4 * 4);
}

std::vector<std::uint8_t> EncodeMovieHeader(const MovieHeader& header) {
  std::vector<std::uint8_t> out;
  out.reserve(kMovieHeaderSize);
  PutU32(out, std::bit_cast<std::uint32_t>(header.version));
  for (std::int32_t value : {header.reserved1, header.reserved2, header.reserved3, header.reserved4,
                             header.pixelFormat, header.width, header.height, header.rawSize, header.storedSize,
                             header.reserved5, header.frameNumber, header.reserved6, header.reserved7})
    PutU32(out, static_cast<std::uint32_t>(value));
  out.push_back(static_cast<std::uint8_t>(header.reserved8));
  out.push_back(static_cast<std::uint8_t>(header.reserved8 >> 8));
  PutName(out, header.name);
  PutName(out, header.secondName);
  out.resize(kMovieHeaderSize, 0);
  return out;
}

bool DecodeMovieHeader(std::span<const std::uint8_t> bytes, MovieHeader& header) {
  if (bytes.size() < kMovieHeaderSize) return false;
  MovieHeader h;
  h.version = std::bit_cast<float>(GetU32(bytes, 0));
  std::int32_t* fields[] = {&h.reserved1, &h.reserved2,  &h.reserved3,   &h.reserved4,   &h.pixelFormat,
                            &h.width,     &h.height,     &h.rawSize,     &h.storedSize,  &h.reserved5,
                            &h.frameNumber, &h.reserved6, &h.reserved7};
  for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = static_cast<std::int32_t>(GetU32(bytes, 4 + 4 * i));
  h.reserved8 = static_cast<std::int16_t>(bytes[56] | (bytes[57] << 8));
  h.name = GetName(bytes, 58);
  h.secondName = GetName(bytes, 82);
  if (h.version != 1.0f && h.version != 2.0f) return false;
  if (h.pixelFormat != kMovieIndexedRle && h.pixelFormat != kMovieRawRgb) return false;
  if (h.width < 1 || h.height < 1 || h.width > kMovieLargestSide || h.height > kMovieLargestSide) return false;
  if (static_cast<std::int64_t>(h.rawSize) != static_cast<std::int64_t>(h.Stride()) * h.height) return false;
  const bool encoded = h.pixelFormat == kMovieIndexedRle;
  if (encoded && (h.storedSize < 2 || h.storedSize % 2 != 0 || h.storedSize > 2LL * h.rawSize)) return false;
  if (!encoded && h.storedSize != h.rawSize) return false;
  header = std::move(h);
  return true;
}

std::vector<std::uint8_t> RunLengthEncode(std::span<const std::uint8_t> raw) {
  std::vector<std::uint8_t> pairs;
  for (std::size_t at = 0; at < raw.size();) {
    int count = 1;
    while (count < kLongestRun && at + count < raw.size() && raw[at + count] == raw[at]) ++count;
    pairs.push_back(static_cast<std::uint8_t>(count));
    pairs.push_back(raw[at]);
    at += static_cast<std::size_t>(count);
  }
  return pairs;
}

bool RunLengthDecode(std::span<const std::uint8_t> stored, std::size_t rawSize, std::vector<std::uint8_t>& raw) {
  raw.clear();
  raw.reserve(rawSize);
  for (std::size_t at = 0; at + 1 < stored.size(); at += 2) {
    const std::size_t count = stored[at];
    if (count == 0 || raw.size() + count > rawSize) return false;
    raw.insert(raw.end(), count, stored[at + 1]);
  }
  return raw.size() == rawSize;
}
