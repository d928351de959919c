/*
 * Converts bitmaps between the NcDib record in memory and the bytes of a ".bmp" file, and turns
 * error codes into message text. Loading reads the whole file into a buffer, and ReadDIBFile
 * checks the offsets and sizes in it against the buffer's length before it copies the colour table
 * and pixels. Saving runs the other way: SaveDIB checks that the record is complete, FileBytes
 * lays it out in one buffer, and ReplaceFileContents writes that. No state is kept between calls.
 */
#include "graphics/dib_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "foundation/replaced_file.h"
#include "graphics/message_box.h"
#include "resources/string_table.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kBitmapType = 0x4D42;  // "BM"
constexpr std::size_t kEightBitColors = 256;
// Files larger than this are not read as bitmaps.
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 30;

// Builds the value byte by byte, low byte first, so the machine's byte order does not matter:
// 0x42, 0x4D gives 0x4D42. There is no bounds check; the caller makes sure that at + 1 lies inside
// the span.
std::uint16_t Get16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Get32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The product is formed in 64 bits, so a tall, wide bitmap does not wrap it to a small number that
// would pass the size checks.
std::uint64_t ImageBytes(const NcDib& dib) {
  return static_cast<std::uint64_t>(RowStride(dib.width, dib.bitCount)) * static_cast<std::uint64_t>(dib.height);
}

bool TakenDepth(std::uint16_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

// The info header, colour table and pixels of a bitmap as a file holds them.
std::vector<std::uint8_t> FileBytes(const NcDib& dib) {
  const std::uint32_t colors = DIBNumColors(dib);
  const std::uint32_t table = colors * 4;
  // The size of compressed pixels does not follow from width and height, so imageSize is used;
  // SaveDIB has checked that pixels holds that many bytes.
  const std::uint32_t image = dib.compression == 1 || dib.compression == 2
                                  ? dib.imageSize
                                  : static_cast<std::uint32_t>(ImageBytes(dib));
  // Pixels begin right after the headers and table: 14 + 40 + 256 * 4 = 1078 with 256 colours, 54
  // with none. The header written is 40 bytes long whatever dib.headerSize holds, so that field
  // must not be used here.
  const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + table;
  std::vector<std::uint8_t> out;
  out.reserve(offset + image);
  Put16(out, kBitmapType);
  Put32(out, offset + image);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(dib.width));
  Put32(out, static_cast<std::uint32_t>(dib.height));
  Put16(out, dib.planes);
  Put16(out, dib.bitCount);
  Put32(out, dib.compression);
  Put32(out, image);
  Put32(out, static_cast<std::uint32_t>(dib.xPixelsPerMetre));
  Put32(out, static_cast<std::uint32_t>(dib.yPixelsPerMetre));
  Put32(out, dib.colorsUsed);
  Put32(out, dib.colorsImportant);
  // Exactly colors entries are written, black where colorTable is shorter, so the pixels land at
  // the offset already stored above.
  for (std::uint32_t i = 0; i < colors; ++i) Put32(out, i < dib.colorTable.size() ? dib.colorTable[i] : 0);
  out.insert(out.end(), dib.pixels.begin(), dib.pixels.begin() + image);
  return out;
}

}  // namespace

int DIBWidth(const NcDib& dib) { return dib.width; }
int DIBHeight(const NcDib& dib) { return dib.height; }
const std::uint8_t* FindDIBBits(const NcDib& dib) { return dib.pixels.data(); }

int DIBNumColors(const NcDib& dib) {
  if (dib.colorsUsed != 0) return static_cast<int>(dib.colorsUsed);
  switch (dib.bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

int PaletteSize(const NcDib& dib) { return DIBNumColors(dib) * 4; }

std::vector<std::uint32_t> CreateDIBPalette(const NcDib* dib) {
  std::vector<std::uint32_t> palette;
  if (dib == nullptr) return palette;
  // Swaps the red and blue bytes and drops the top one: the stored entry 0x00102030 becomes
  // 0x00302010.
  for (std::uint32_t quad : dib->colorTable)
    palette.push_back(((quad >> 16) & 0xFF) | (quad & 0xFF00) | ((quad & 0xFF) << 16));
  return palette;
}

NcDibHandle BitmapToDIB(const NcImage& image, std::span<const std::uint32_t> palette) {
  auto dib = std::make_unique<NcDib>();
  dib->width = image.Width();
  dib->height = image.Height();
  dib->bitCount = static_cast<std::uint16_t>(image.BitsPerPixel());
  if (dib->bitCount == 8) {
    // A full table of 256 entries (colours used 0); entries past the
    // palette are black.
    const std::size_t colors = std::min<std::size_t>(palette.size(), kEightBitColors);
    for (std::size_t i = 0; i < colors; ++i) {
      const std::uint32_t c = palette[i];
      dib->colorTable.push_back(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
    }
    dib->colorTable.resize(kEightBitColors, 0);
  }
  dib->imageSize = static_cast<std::uint32_t>(image.ImageSize());
  dib->pixels.assign(image.Bits(), image.Bits() + image.ImageSize());
  return dib;
}

int SaveDIB(const NcDib* dib, const std::string& path, std::string* reason) {
  if (dib == nullptr || dib->width <= 0 || dib->height <= 0) return kDibInvalidHandle;
  const bool packed = dib->compression == 1 || dib->compression == 2;
  // FileBytes copies this many bytes out of pixels without a check of its own, so a shorter buffer
  // has to be refused here.
  if (dib->pixels.size() < (packed ? dib->imageSize : ImageBytes(*dib))) return kDibInvalidHandle;
  const std::vector<std::uint8_t> bytes = FileBytes(*dib);
  std::string error;
  if (ReplaceFileContents(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error)) return 0;
  if (reason != nullptr) *reason = error;
  return kDibOpenError;
}

NcDibHandle ReadDIBFile(std::span<const std::uint8_t> file) {
  const std::uint64_t length = file.size();
  // These 54 bytes cover the fixed fields read below, the last of which ends at byte 53.
  if (length < kFileHeaderSize + kInfoHeaderSize || Get16(file, 0) != kBitmapType) return nullptr;
  auto dib = std::make_unique<NcDib>();
  const std::uint32_t pixelOffset = Get32(file, 10);
  dib->headerSize = Get32(file, 14);
  // The sum is 64-bit, so a header size near the 32-bit limit cannot wrap and pass. Longer headers
  // are accepted; their extra bytes are skipped because the table start is counted from
  // headerSize.
  if (dib->headerSize < kInfoHeaderSize || kFileHeaderSize + std::uint64_t{dib->headerSize} > length) return nullptr;
  dib->width = static_cast<std::int32_t>(Get32(file, 18));
  dib->height = static_cast<std::int32_t>(Get32(file, 22));
  dib->planes = Get16(file, 26);
  dib->bitCount = Get16(file, 28);
  dib->compression = Get32(file, 30);
  dib->imageSize = Get32(file, 34);
  dib->xPixelsPerMetre = static_cast<std::int32_t>(Get32(file, 38));
  dib->yPixelsPerMetre = static_cast<std::int32_t>(Get32(file, 42));
  dib->colorsUsed = Get32(file, 46);
  dib->colorsImportant = Get32(file, 50);
  // A negative height marks a top-down bitmap in this format. Refusing it keeps the rows bottom
  // first, as NcDib promises.
  if (dib->width <= 0 || dib->height <= 0 || dib->planes != 1 || !TakenDepth(dib->bitCount) ||
      dib->compression != 0)
    return nullptr;
  // A 24-bit file may carry a table too; its count is bounded only by the file length test below.
  if (dib->bitCount != 24) {
    const std::uint32_t most = 1u << dib->bitCount;
    // 0 stands for the full table of 2, 16 or 256 entries. Storing the real count lets tableEnd be
    // computed from colorsUsed alone.
    if (dib->colorsUsed == 0) dib->colorsUsed = most;
    if (dib->colorsUsed > most) return nullptr;
  }
  const std::uint64_t tableStart = kFileHeaderSize + std::uint64_t{dib->headerSize};
  const std::uint64_t tableEnd = tableStart + std::uint64_t{dib->colorsUsed} * 4;
  const std::uint64_t image = ImageBytes(*dib);
  const std::uint64_t pixelStart = pixelOffset != 0 ? pixelOffset : tableEnd;
  // The table must end before the pixels start, and both must lie inside the file; a gap between
  // them is allowed. The copies below rely on this test.
  if (tableEnd > length || pixelStart < tableEnd || pixelStart + image > length) return nullptr;
  for (std::uint64_t at = tableStart; at < tableEnd; at += 4) dib->colorTable.push_back(Get32(file, at));
  // Uncompressed files may hold 0 in their size field, so the computed size replaces it.
  dib->imageSize = static_cast<std::uint32_t>(image);
  dib->pixels.assign(file.begin() + pixelStart, file.begin() + pixelStart + image);
  return dib;
}

NcDibHandle LoadDIB(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  std::FILE* file = error ? nullptr : std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    DIBError(kDibFileNotFound);
    return nullptr;
  }
  // An oversized file gets an empty buffer and counts as unread, so the result is null without a
  // message. An empty file counts as read, and ReadDIBFile then refuses it for its length.
  std::vector<std::uint8_t> bytes(size <= kMaxFileSize ? size : 0);
  const bool read = size <= kMaxFileSize && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::fclose(file);
  return read ? ReadDIBFile(bytes) : nullptr;
}

void DestroyDIB(NcDibHandle& dib) { dib.reset(); }

const char* DIBErrorText(int code) {
  constexpr int kLastCode = 21;
  // Codes 0 to 21 map to consecutive string ids, so code 4 looks up IDS_DIB_NOT_A_DIB + 4 and the
  // ids must keep the order of the codes. Other codes, negative ones included, get the
  // undefined-error text.
  const unsigned id = code >= 0 && code <= kLastCode ? IDS_DIB_NOT_A_DIB + code : IDS_DIB_UNDEFINED_ERROR;
  return LookupString(id).data();
}

void DIBError(int code) { ShowMessageBox(DIBErrorText(code), "", kMbOk | kMbIconStop); }
