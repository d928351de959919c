#include "apt/inc_reader.h"

#include <algorithm>

#include "foundation/regular_file.h"
#include "apt/inc_translator.h"

namespace {

// The pump: the lines of the current record and which of them went out.
struct IncPumpState {
  bool needRecord = true;
  int lastHandedOut = 0;
  IncRecordLines lines;
};

IncPumpState pump;
IncHeaderCheck lastHeaderCheck = IncHeaderCheck::kBadFormat;

std::uint16_t HeaderU16(const unsigned char* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Text up to the first zero byte or the end of the field.
std::string HeaderText(const unsigned char* bytes, std::size_t size) {
  const unsigned char* end = std::find(bytes, bytes + size, 0);
  return std::string(bytes, end);
}

}  // namespace

bool IncIsVersion301(std::uint16_t version) { return version == 301; }

IncHeaderCheck IncReadHeader(IncHeader& header, std::FILE* file) {
  unsigned char bytes[kIncHeaderSize];
  std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
  header = IncHeader{};
  if (got == sizeof bytes) {
    header.magic = HeaderU16(bytes);
    header.version = HeaderU16(bytes + 2);
    header.author = HeaderText(bytes + 4, 32);
    header.serialNumber = HeaderText(bytes + 36, 8);
    header.camVersion = HeaderText(bytes + 44, 12);
    header.title = HeaderText(bytes + 56, 38);
  }
  if (got != sizeof bytes || header.magic != kIncMagic) {
    std::fputs("Bad format in inc file.\n", stdout);
    return IncHeaderCheck::kBadFormat;
  }
  if (header.version != 302 && !IncIsVersion301(header.version)) {
    std::fputs("OLD version of INC file.\n", stdout);
    return IncHeaderCheck::kOldVersion;
  }
  return IncHeaderCheck::kAccepted;
}

int IncPrintHeader(std::FILE* file) {
  IncHeader header;
  lastHeaderCheck = IncReadHeader(header, file);
  if (lastHeaderCheck != IncHeaderCheck::kAccepted) return -1;
  std::printf(" Version : %hu\n", header.version);
  std::printf(" Author  : %s\n", header.author.c_str());
  std::printf(" Title   : %s\n", header.title.c_str());
  if (header.version == 302) {
    std::printf("Serial number     : %s\n", header.serialNumber.c_str());
    std::printf("VOZIDUD version   : %s\n", header.camVersion.c_str());
  }
  std::fputs("Start of *.INC file\n", stdout);
  incTranslator.headerAccepted = 0;
  return 0;
}

std::FILE* IncOpenFile(const std::string& path, IncHeaderCheck* headerCheck) {
  IncResetState();
  pump = IncPumpState{};
  lastHeaderCheck = IncHeaderCheck::kBadFormat;
  std::string reason;
  std::FILE* file = OpenRegularFile(path, "rb", reason);
  if (file == nullptr) return nullptr;  // errno tells why
  IncPrintHeader(file);
  std::fflush(stdout);
  if (headerCheck != nullptr) *headerCheck = lastHeaderCheck;
  return file;
}

int IncNextAptLine(std::FILE* file, std::string& line) {
  if (pump.needRecord || pump.lastHandedOut == 0) {
    int result;
    int type = 0;
    while ((result = IncTranslateRecord(file, type, pump.lines)) == 0) {
    }
    if (result == kIncRecordRefused) {
      line = pump.lines.problem;
      pump.needRecord = true;
      return kIncRecordRefused;
    }
    if (result < 0) return -1;
    line = pump.lines.line[0];
    pump.needRecord = pump.lines.count == 1;
    pump.lastHandedOut = pump.needRecord ? 0 : 1;
    return 1;
  }
  int index = std::min(pump.lastHandedOut + 1, 5);
  line = pump.lines.line[index - 1];
  pump.lastHandedOut = index;
  if (index >= pump.lines.count) {
    pump.needRecord = true;
    pump.lastHandedOut = 0;
  }
  return 1;
}
