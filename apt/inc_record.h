// One record of a Vozidud ".inc" file: the type byte, the length byte and
// the body, with little-endian readers for the body's fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

struct IncRecord {
  int type = 0;
  long offset = 0;  // of the type byte, from the start of the file
  std::vector<unsigned char> body;
};

enum class IncRead { kRecord, kEnd, kCutShort };

// The body size the reader takes for a record type: the fixed size of the
// record table, or 2 x lengthByte for text records and unknown types.
std::size_t IncBodySize(int type, int lengthByte);

// Reads the next record. kEnd when the file ends before a type byte;
// kCutShort when it ends inside the record (the length byte or the body),
// whose part read is not translated.
IncRead IncReadRecord(std::FILE* file, IncRecord& record);

// Field readers; the caller keeps offset + size within the body.
std::uint16_t IncBodyU16(const IncRecord& record, std::size_t offset);
std::int16_t IncBodyI16(const IncRecord& record, std::size_t offset);
float IncBodyF32(const IncRecord& record, std::size_t offset);
double IncBodyF64(const IncRecord& record, std::size_t offset);
