// Device-independent bitmaps: an info header, its colour table and the
// pixel rows (bottom row first, each padded to a multiple of 4 bytes), and
// the ".bmp" files that hold them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "graphics/pixel_image.h"

struct NcDib {
  std::uint32_t headerSize = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 8;
  std::uint32_t compression = 0;
  std::uint32_t imageSize = 0;
  std::int32_t xPixelsPerMetre = 0;
  std::int32_t yPixelsPerMetre = 0;
  std::uint32_t colorsUsed = 0;
  std::uint32_t colorsImportant = 0;
  std::vector<std::uint32_t> colorTable;  // entries as stored: blue, green, red, 0
  std::vector<std::uint8_t> pixels;
};

using NcDibHandle = std::unique_ptr<NcDib>;

// Error codes of the bitmap functions.
enum NcDibError : int {
  kDibNotDib = 0,
  kDibNoMemory = 1,
  kDibReadError = 2,
  kDibLockError = 3,
  kDibOpenError = 4,
  kDibFileNotFound = 19,
  kDibInvalidHandle = 20,
};

int DIBWidth(const NcDib& dib);
int DIBHeight(const NcDib& dib);
const std::uint8_t* FindDIBBits(const NcDib& dib);
// Colour count: colours used when not 0, else 2, 16 or 256 for 1, 4 or 8
// bits per pixel and 0 for any other depth.
int DIBNumColors(const NcDib& dib);
// Bytes of the colour table: four per colour.
int PaletteSize(const NcDib& dib);
// The colour table as 0x00BBGGRR colour values; empty without a table.
std::vector<std::uint32_t> CreateDIBPalette(const NcDib* dib);

// A bitmap of an image: 8 bits per pixel with a colour table of 256
// entries that begins with the palette (0x00BBGGRR values), or 24 bits
// without one.
NcDibHandle BitmapToDIB(const NcImage& image, std::span<const std::uint32_t> palette);

// Writes a ".bmp" file; 0 on success, kDibInvalidHandle without a whole
// bitmap, kDibOpenError when the file cannot be written, with the system's
// reason in reason when one is given. The old file stays whole when a
// write fails.
int SaveDIB(const NcDib* dib, const std::string& path, std::string* reason = nullptr);
// Reads a ".bmp" file; null when the file is missing (with the message of
// kDibFileNotFound) or is not a bitmap this reader takes.
NcDibHandle LoadDIB(const std::string& path);
// A bitmap from the bytes of a ".bmp" file, or null. Takes uncompressed
// bitmaps of 1, 4, 8 or 24 bits per pixel whose every part lies within
// the bytes.
NcDibHandle ReadDIBFile(std::span<const std::uint8_t> file);
void DestroyDIB(NcDibHandle& dib);

// The text of an error code, and the message box that shows it.
const char* DIBErrorText(int code);
void DIBError(int code);
