// Builds Vozidud INC files for tests: a header and records laid out as the
// record table gives them, saved into a scratch directory.
#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "apt/inc_reader.h"
#include "apt/inc_translator.h"

// A record body, field by field, little-endian.
struct IncBody {
  std::vector<unsigned char> bytes;

  IncBody& U16(std::uint16_t v) { return Int(v, 2); }
  IncBody& I16(std::int16_t v) { return Int(static_cast<std::uint16_t>(v), 2); }
  IncBody& F32(float v) { return Int(std::bit_cast<std::uint32_t>(v), 4); }
  IncBody& F32s(std::initializer_list<float> values) {
    for (float v : values) F32(v);
    return *this;
  }
  IncBody& F64(double v) { return Int(std::bit_cast<std::uint64_t>(v), 8); }
  IncBody& Zeros(std::size_t count) {
    bytes.insert(bytes.end(), count, 0);
    return *this;
  }
  IncBody& Int(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }
};

struct IncTestRecord {
  int type;
  IncBody body;
  int lengthByte = -1;  // -1: the body's size in words
};

// Records of the layouts the translator reads.
namespace inc {
using V = std::initializer_list<float>;
inline IncTestRecord Move(int type, V p) { return {type, IncBody().F32s(p)}; }
inline IncTestRecord AxisMove(int type, V p, V a) { return {type, IncBody().F32s(p).F32s(a)}; }
inline IncTestRecord Arc(int type, V centre, V normal, V end) {
  return {type, IncBody().F32s(centre).F32s(normal).F32s(end).Zeros(4)};
}
inline IncTestRecord Cutter(float cornerRadius, float toolRadius) {
  return {7, IncBody().F32(cornerRadius).F32(toolRadius).Zeros(10)};
}
inline IncTestRecord Insert(float first, float second, float angle, int shape) {
  return {9, IncBody().F32(first).F32(second).F32(angle).Zeros(8).I16(shape).Zeros(12)};
}
inline IncTestRecord Marker(int type) { return {type, IncBody()}; }
inline IncTestRecord ClearanceStart(float height) {
  return {81, IncBody().Zeros(26).F32(height).Zeros(4)};
}
inline IncTestRecord Hole(V top, float depth) { return {82, IncBody().F32s(top).F32(depth)}; }
inline IncTestRecord AxisHole(V top, float depth, V axis) {
  return {182, IncBody().F32s(top).F32(depth).F32s(axis)};
}
inline IncTestRecord ToolChange(int tool, int rpm, int coolant, std::uint16_t flags) {
  return {201, IncBody().Zeros(6).I16(tool).Zeros(6).I16(rpm).I16(coolant).Zeros(14).U16(flags).Zeros(2)};
}
inline IncTestRecord FeedRate(int type, float rate) { return {type, IncBody().F32(rate)}; }
inline IncTestRecord World(std::initializer_list<double> rows) {
  IncBody body;
  for (double v : rows) body.F64(v);
  return {206, body};
}
inline IncTestRecord WorldShift(double x, double y, double z) {
  return World({1, 0, 0, 0, 1, 0, 0, 0, 1, x, y, z});
}
}  // namespace inc

class IncFileWriter {
 public:
  std::vector<unsigned char> bytes;
  std::vector<std::size_t> recordStarts;  // the offset of each record added

  IncFileWriter& Header(std::uint16_t version = 302, std::uint16_t magic = kIncMagic,
                        const std::string& author = "A. Programmer",
                        const std::string& serial = "SN-12345",
                        const std::string& camVersion = "V7.2",
                        const std::string& title = "Pocket") {
    IncBody body;
    body.U16(magic).U16(version);
    Text(body, author, 32);
    Text(body, serial, 8);
    Text(body, camVersion, 12);
    Text(body, title, 38);
    Append(body.bytes);
    return *this;
  }

  IncFileWriter& Add(const IncTestRecord& record) {
    int length = record.lengthByte >= 0 ? record.lengthByte
                                        : static_cast<int>(record.body.bytes.size() / 2);
    recordStarts.push_back(bytes.size());
    bytes.push_back(static_cast<unsigned char>(record.type));
    bytes.push_back(static_cast<unsigned char>(length));
    Append(record.body.bytes);
    return *this;
  }

  IncFileWriter& Add(std::initializer_list<IncTestRecord> records) {
    for (const IncTestRecord& r : records) Add(r);
    return *this;
  }

  IncFileWriter& Append(const std::vector<unsigned char>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }

  // Writes the file into the scratch directory and returns its path.
  std::string Save(const std::string& name) const { return SaveBytes(name, bytes); }

  static std::string SaveBytes(const std::string& name, const std::vector<unsigned char>& data) {
    std::filesystem::path path = ScratchDirectory() / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return path.string();
  }

  // One directory per test process, removed when the process ends; in
  // memory where the system offers it, since the damage tests write many
  // small files.
  static std::filesystem::path ScratchDirectory() {
    static const struct Scratch {
      std::filesystem::path dir =
          (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                     : std::filesystem::temp_directory_path()) /
          ("kolbrane-apt-tests-" + std::to_string(::getpid()));
      Scratch() { std::filesystem::create_directories(dir); }
      ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
      }
    } scratch;
    return scratch.dir;
  }

 private:
  static void Text(IncBody& body, const std::string& text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
      body.bytes.push_back(i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
  }
};

// Every APT line of an INC file, read through the pump, and "refused: "
// with the reason for each record refused. The header listing on standard
// output is swallowed unless the caller captures it already.
inline std::vector<std::string> IncAptLines(const std::string& path, bool swallowListing = true) {
  std::vector<std::string> lines;
  if (swallowListing) testing::internal::CaptureStdout();
  std::FILE* file = IncOpenFile(path);
  if (swallowListing) testing::internal::GetCapturedStdout();
  if (file == nullptr) return lines;
  std::string line;
  for (int got; (got = IncNextAptLine(file, line)) != -1;)
    lines.push_back(got == kIncRecordRefused ? "refused: " + line : line);
  std::fclose(file);
  return lines;
}

// The lines of a file of a good header and the given records.
inline std::vector<std::string> IncTranslate(const std::vector<IncTestRecord>& records) {
  IncFileWriter writer;
  writer.Header();
  for (const IncTestRecord& r : records) writer.Add(r);
  return IncAptLines(writer.Save("records.inc"));
}
