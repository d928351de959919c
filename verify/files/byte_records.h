// Little-endian records packed without padding: a writer that appends
// values to a byte buffer and a reader that checks every read against the
// bytes left. The engine's binary files are formatted with these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Appends little-endian values to a byte buffer.
class NcByteWriter {
 public:
  std::vector<std::uint8_t> bytes;

  void U8(std::uint8_t value) { bytes.push_back(value); }
  void U16(std::uint16_t value) { Put(value, 2); }
  void U32(std::uint32_t value) { Put(value, 4); }
  void F32(float value) {
    std::uint32_t raw;
    std::memcpy(&raw, &value, 4);
    U32(raw);
  }
  void F64(double value) {
    std::uint64_t raw;
    std::memcpy(&raw, &value, 8);
    U32(static_cast<std::uint32_t>(raw));
    U32(static_cast<std::uint32_t>(raw >> 32));
  }
  // Seven bits a byte, lowest first, the high bit set on every byte but
  // the last.
  void Varint(std::uint64_t value) {
    for (; value >= 0x80; value >>= 7) U8(static_cast<std::uint8_t>(value | 0x80));
    U8(static_cast<std::uint8_t>(value));
  }
  void Zeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }
  // The text, NUL-padded (and cut) to exactly `size` bytes.
  void Text(std::string_view text, std::size_t size) {
    const std::size_t kept = text.size() < size ? text.size() : size;
    bytes.insert(bytes.end(), text.begin(), text.begin() + kept);
    Zeros(size - kept);
  }

 private:
  void Put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
};

// Reads little-endian values from a byte range. Every read checks the bytes
// left; once one fails, `ok` stays false and later reads give zeros.
class NcByteReader {
 public:
  NcByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool ok = true;

  std::size_t Left() const { return size_ - at_; }
  const std::uint8_t* Take(std::size_t count) {
    if (!ok || count > Left()) {
      ok = false;
      return nullptr;
    }
    const std::uint8_t* start = data_ + at_;
    at_ += count;
    return start;
  }
  std::uint8_t U8() { return static_cast<std::uint8_t>(Get(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Get(2)); }
  std::int16_t I16() { return static_cast<std::int16_t>(Get(2)); }
  std::uint32_t U32() { return Get(4); }
  float F32() {
    const std::uint32_t raw = Get(4);
    float value;
    std::memcpy(&value, &raw, 4);
    return value;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(Get(4)); }
  double F64() {
    const std::uint64_t low = Get(4);
    const std::uint64_t raw = low | static_cast<std::uint64_t>(Get(4)) << 32;
    double value;
    std::memcpy(&value, &raw, 8);
    return value;
  }
  // A value written by NcByteWriter::Varint; one of more than 64 bits
  // fails the reader.
  std::uint64_t Varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t byte = U8();
      if (shift == 63 && byte > 1) break;
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    ok = false;
    return 0;
  }
  void Skip(std::size_t count) { Take(count); }
  // Values at a fixed offset, without moving; zero past the end.
  std::uint16_t U16At(std::size_t at) const { return static_cast<std::uint16_t>(GetAt(at, 2)); }
  std::uint32_t U32At(std::size_t at) const { return GetAt(at, 4); }

 private:
  std::uint32_t Get(int count) {
    const std::uint8_t* p = Take(static_cast<std::size_t>(count));
    std::uint32_t value = 0;
    if (p != nullptr)
      for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return value;
  }

  std::uint32_t GetAt(std::size_t at, int count) const {
    std::uint32_t value = 0;
    if (at + static_cast<std::size_t>(count) <= size_)
      for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(data_[at + i]) << (8 * i);
    return value;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The CRC-32 of the bytes (the reflected polynomial 0xEDB88320, as zip
// files use): a check that any change of a few bits in them shows.
inline std::uint32_t NcCrc32(const std::uint8_t* data, std::size_t size) {
  static constexpr std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}
