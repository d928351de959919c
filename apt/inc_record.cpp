#include "apt/inc_record.h"

#include <bit>

namespace {

constexpr int kBodyFromLengthByte = -1;

int FixedBodySize(int type) {
  switch (type) {
    case 80: case 202: case 203: case 220: case 222: case 255: return 0;
    case 204: case 205: return 4;
    case 0: case 1: case 11: case 40: case 41: case 42: case 212: return 12;
    case 82: return 16;
    case 7: return 18;
    case 5: case 6: return 20;
    case 100: case 101: case 111: return 24;
    case 182: return 28;
    case 9: case 81: return 34;
    case 201: return 36;
    case 2: case 3: case 4: case 12: case 13: return 40;
    case 84: return 42;
    case 207: return 52;
    case 206: return 96;
    case 221: return 190;
    default: return kBodyFromLengthByte;  // text records 210, 211 and unknown types
  }
}

std::uint64_t LittleEndian(const IncRecord& record, std::size_t offset, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | record.body[offset + i];
  return value;
}

}  // namespace

std::size_t IncBodySize(int type, int lengthByte) {
  int fixed = FixedBodySize(type);
  return fixed == kBodyFromLengthByte ? 2 * static_cast<std::size_t>(lengthByte)
                                      : static_cast<std::size_t>(fixed);
}

IncRead IncReadRecord(std::FILE* file, IncRecord& record) {
  record.offset = std::ftell(file);
  int type = std::fgetc(file);
  if (type == EOF) return IncRead::kEnd;
  record.type = type;
  record.body.clear();
  int lengthByte = std::fgetc(file);
  if (lengthByte == EOF) return IncRead::kCutShort;
  record.body.resize(IncBodySize(type, lengthByte));
  const bool whole = std::fread(record.body.data(), 1, record.body.size(), file) == record.body.size();
  return whole ? IncRead::kRecord : IncRead::kCutShort;
}

std::uint16_t IncBodyU16(const IncRecord& record, std::size_t offset) {
  return static_cast<std::uint16_t>(LittleEndian(record, offset, 2));
}

std::int16_t IncBodyI16(const IncRecord& record, std::size_t offset) {
  return static_cast<std::int16_t>(IncBodyU16(record, offset));
}

float IncBodyF32(const IncRecord& record, std::size_t offset) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(LittleEndian(record, offset, 4)));
}

double IncBodyF64(const IncRecord& record, std::size_t offset) {
  return std::bit_cast<double>(LittleEndian(record, offset, 8));
}
