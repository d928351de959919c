/*
 * Checks bitmap files from writing to reading and the errors on both paths. Images with a known
 * pixel pattern are turned into a DIB and saved in a temporary directory, then compared byte by
 * byte or loaded again. One small valid file serves as the base for the damaged copies, which are
 * patched in memory and given straight to the reader. The failure tests also compare the old file
 * afterwards, since a save that fails must leave it as it was.
 */
#include "graphics/dib_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "graphics/message_box.h"
#include "test_support/damaged_bytes.h"
#include "test_support/file_size_limit.h"
#include "test_support/temp_directory.h"

namespace {

// Reads low byte first, so 36 04 00 00 is 1078. The casts stop a signed char from spreading its
// sign over the higher bits, and the top byte is widened before the shift to keep it out of an
// int's sign bit.
std::uint32_t Field32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint8_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// An image whose pixels all differ from their neighbours.
NcImage Pattern(int width, int height, int bits) {
  // Neighbours differ by 1 along a row and by 7 between rows, so shifted or swapped rows show up.
  // Padding bytes stay 0.
  NcImage image(width, height, bits);
  for (int row = 0; row < height; ++row)
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * bits / 8; ++i)
      image.Row(row)[i] = static_cast<std::uint8_t>(row * 7 + i);
  return image;
}

// The index is in the low byte and the third byte is full, so entries differ and a swap of red and
// blue would be noticed.
std::vector<std::uint32_t> Ramp(int count) {
  std::vector<std::uint32_t> colors;
  for (int i = 0; i < count; ++i) colors.push_back(static_cast<std::uint32_t>(i) | 0x00FF0000);
  return colors;
}

// The file bytes of a small valid 8-bit bitmap.
std::vector<std::uint8_t> ValidFile(const TempDirectory& dir) {
  const NcImage image = Pattern(5, 3, 8);
  const auto palette = Ramp(16);
  EXPECT_EQ(SaveDIB(BitmapToDIB(image, palette).get(), dir.File("valid.bmp")), 0);
  return Bytes(dir.Read("valid.bmp"));
}

// Writes the byte order that Field32 reads; the vector must already reach four bytes past the
// offset.
void Set32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Installs itself for its own lifetime and restores the default on destruction, so a later test
// does not call a dead handler. Show also checks that the box has just an OK button and the stop
// icon.
class RecordingMessageBoxes : public NcMessageBoxHandler {
 public:
  std::vector<std::string> texts;
  RecordingMessageBoxes() { SetMessageBoxHandler(this); }
  ~RecordingMessageBoxes() override { SetMessageBoxHandler(nullptr); }
  int Show(std::string_view text, std::string_view, unsigned style) override {
    texts.emplace_back(text);
    EXPECT_EQ(style, kMbOk | kMbIconStop);
    return kIdOk;
  }
};

TEST(DibFile, WritesSizesAndOffsetsOfAKnownImage) {
  TempDirectory dir;
  struct Case {
    int width, height;
    std::size_t stride, fileSize, offset;
  } cases[] = {{100, 50, 100, 6078, 1078}, {101, 50, 104, 6278, 1078}, {3, 2, 4, 1086, 1078}};
  // Pixels start at 1078: 14 and 40 bytes of headers, then 256 colours of 4 bytes. At width 101 a
  // row is padded to 104 bytes, so 50 rows take 5200 and the file 6278.
  for (const Case& c : cases) {
    const NcImage image(c.width, c.height, 8);
    EXPECT_EQ(image.Stride(), c.stride);
    // The 234 colours of an 8-bit colour map still give a full table.
    ASSERT_EQ(SaveDIB(BitmapToDIB(image, Ramp(234)).get(), dir.File("known.bmp")), 0);
    const std::string bytes = dir.Read("known.bmp");
    ASSERT_EQ(bytes.size(), c.fileSize);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Field32(bytes, 2), c.fileSize);
    EXPECT_EQ(Field32(bytes, 10), c.offset);
    EXPECT_EQ(Field32(bytes, 14), 40u);
    EXPECT_EQ(Field32(bytes, 34), c.stride * c.height);
    EXPECT_EQ(Field32(bytes, 46), 0u);  // colours used: all 256
  }
}

TEST(DibFile, WriteReadRoundTripKeepsPixelsAndColours) {
  TempDirectory dir;
  for (int bits : {8, 24}) {
    const NcImage image = Pattern(7, 5, bits);
    const auto palette = Ramp(bits == 8 ? 234 : 0);
    NcDibHandle written = BitmapToDIB(image, palette);
    ASSERT_EQ(SaveDIB(written.get(), dir.File("round.bmp")), 0);
    NcDibHandle read = LoadDIB(dir.File("round.bmp"));
    ASSERT_NE(read, nullptr) << bits;
    EXPECT_EQ(DIBWidth(*read), 7);
    EXPECT_EQ(DIBHeight(*read), 5);
    EXPECT_EQ(read->bitCount, bits);
    // Compares whole rows with their padding: 7 pixels fill 8 bytes at 8 bits and 24 bytes at 24
    // bits.
    EXPECT_EQ(read->pixels, std::vector<std::uint8_t>(image.Bits(), image.Bits() + image.ImageSize()));
    std::vector<std::uint32_t> table = palette;
    // The writer fills an 8-bit table up to 256 entries, so the 22 beyond the 234 given come back
    // as 0.
    if (bits == 8) table.resize(256, 0);
    EXPECT_EQ(CreateDIBPalette(read.get()), table);
    EXPECT_EQ(DIBNumColors(*read), bits == 8 ? 256 : 0);
    EXPECT_EQ(PaletteSize(*read), bits == 8 ? 1024 : 0);
  }
}

TEST(DibFile, ReaderHonoursHeaderSizePixelOffsetAndDefaultColourCount) {
  TempDirectory dir;
  std::vector<std::uint8_t> file = ValidFile(dir);
  const std::vector<std::uint8_t> pixels(file.begin() + Field32(std::string(file.begin(), file.end()), 10), file.end());
  // A 44-byte header, no colour count (so 256 colours), and four spare
  // bytes before the pixels.
  std::vector<std::uint8_t> longer(file.begin(), file.begin() + 54);
  // These four bytes stretch the info header from 40 to 44, which moves the colour table from byte
  // 54 to 58. A reader that assumed 40 would find 4 in colorTable[5].
  longer.insert(longer.end(), 4, 0xEE);
  Set32(longer, 14, 44);
  Set32(longer, 46, 0);
  for (int i = 0; i < 256; ++i) longer.insert(longer.end(), {static_cast<std::uint8_t>(i), 0, 0, 0});
  // The headers and table end at 1082, so the pixels are declared at 1086. Reading on directly
  // after the table would pick up the 0xEE filler.
  const std::size_t offset = longer.size() + 4;
  longer.insert(longer.end(), 4, 0xEE);
  longer.insert(longer.end(), pixels.begin(), pixels.end());
  Set32(longer, 10, static_cast<std::uint32_t>(offset));
  NcDibHandle dib = ReadDIBFile(longer);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->colorsUsed, 256u);
  EXPECT_EQ(dib->colorTable[5], 5u);
  EXPECT_EQ(dib->pixels, pixels);
}

TEST(DibFile, MalformedFilesAreRefused) {
  TempDirectory dir;
  const std::vector<std::uint8_t> valid = ValidFile(dir);
  ASSERT_NE(ReadDIBFile(valid), nullptr);
  // Each case changes one field of the valid file, at byte offset `at`, so a refusal can be put
  // down to that field.
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int width;  // 2 or 4 bytes
  } cases[] = {
      {"not BM", 0, 0x4D43, 2},
      {"core header", 14, 12, 4},
      {"header past the end", 14, 0x7FFFFFF0, 4},
      {"zero width", 18, 0, 4},
      {"negative height", 22, 0xFFFFFFFD, 4},
      {"two planes", 26, 2, 2},
      {"16 bits", 28, 16, 2},
      {"run-length", 30, 1, 4},
      {"colours beyond the depth", 46, 257, 4},
      {"huge colour count", 46, 0xFFFFFFFF, 4},
      {"pixels past the end", 10, 0xFFFFFF00, 4},
      {"pixels inside the table", 10, 60, 4},
      {"wide image", 18, 0x40000000, 4},
      {"tall image", 22, 0x7FFFFFFF, 4},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = valid;
    if (c.width == 2) {
      // Low byte first, so 0x4D43 writes "CM" over "BM".
      bad[c.at] = static_cast<std::uint8_t>(c.value), bad[c.at + 1] = static_cast<std::uint8_t>(c.value >> 8);
    } else {
      Set32(bad, c.at, c.value);
    }
    EXPECT_EQ(ReadDIBFile(bad), nullptr) << c.what;
  }
  // Cutting the file short at any length must give null, even when only pixel bytes are lost.
  ForEachPrefix(valid, [](const std::vector<std::uint8_t>& prefix) { ASSERT_EQ(ReadDIBFile(prefix), nullptr); });
  ForEachFlippedByte(
      valid,
      [](const std::vector<std::uint8_t>& bad) {
        // A changed header byte can still leave a readable bitmap, so null is not demanded; what
        // is read must have as many pixel bytes as it declares.
        if (NcDibHandle dib = ReadDIBFile(bad)) {
          EXPECT_EQ(dib->pixels.size(), dib->imageSize);
        }
      },
      0, 54);
}

TEST(DibFile, LoadReportsOnlyAMissingFile) {
  TempDirectory dir;
  RecordingMessageBoxes boxes;
  EXPECT_EQ(LoadDIB(dir.File("missing.bmp")), nullptr);
  dir.Write("text.bmp", Bytes("plain text, not a bitmap at all, long enough to hold a header......"));
  EXPECT_EQ(LoadDIB(dir.File("text.bmp")), nullptr);
  // Both loads return null, but the file that exists and is no bitmap adds no box.
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"File Not Found!"});
}

TEST(DibFile, SaveFailuresLeaveTheOldFile) {
  TempDirectory dir;
  const std::vector<std::uint8_t> valid = ValidFile(dir);
  EXPECT_EQ(SaveDIB(nullptr, dir.File("valid.bmp")), kDibInvalidHandle);
  NcDibHandle dib = BitmapToDIB(Pattern(2, 2, 24), {});
  EXPECT_EQ(SaveDIB(dib.get(), dir.File("no/such/dir.bmp")), kDibOpenError);
  // A 2 by 2 image of 24 bits needs two rows of 8 bytes. With 3 bytes left the handle no longer
  // matches its header and is refused, and the existing file must survive.
  dib->pixels.resize(3);
  EXPECT_EQ(SaveDIB(dib.get(), dir.File("valid.bmp")), kDibInvalidHandle);
  EXPECT_EQ(Bytes(dir.Read("valid.bmp")), valid);
}

// A disk that fills up part way through the bitmap.
TEST(DibFile, AFailedWriteLeavesTheOldFileAndTellsWhy) {
  TempDirectory dir;
  const std::vector<std::uint8_t> valid = ValidFile(dir);
  // The pixels alone take 64 rows of 192 bytes, 12288 in all, so the limit of 1000 is hit during
  // the write.
  NcDibHandle dib = BitmapToDIB(Pattern(64, 64, 24), {});
  std::string reason;
  {
    // The inner block ends the limit before the old file is read back and the next save is tried.
    FileSizeLimit limit(1000);
    EXPECT_EQ(SaveDIB(dib.get(), dir.File("valid.bmp"), &reason), kDibOpenError);
  }
  EXPECT_EQ(reason, std::strerror(EFBIG));
  EXPECT_EQ(Bytes(dir.Read("valid.bmp")), valid);
  // On Linux this device fails writes with ENOSPC, which shows that the reason follows the actual
  // error and replaces the earlier text.
  EXPECT_EQ(SaveDIB(dib.get(), "/dev/full", &reason), kDibOpenError);
  EXPECT_EQ(reason, std::strerror(ENOSPC));
}

TEST(DibFile, ErrorTextsByCode) {
  EXPECT_STREQ(DIBErrorText(kDibNotDib), "Not a Windows DIB file!");
  EXPECT_STREQ(DIBErrorText(kDibFileNotFound), "File Not Found!");
  // 21 is the last code with a text of its own; 22 and -1 lie just outside the range on either
  // side.
  EXPECT_STREQ(DIBErrorText(21), "General Error on call to DIB function");
  EXPECT_STREQ(DIBErrorText(22), "Undefined Error!");
  EXPECT_STREQ(DIBErrorText(-1), "Undefined Error!");
}

}  // namespace
