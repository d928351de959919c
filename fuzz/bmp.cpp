// A device-independent bitmap file.
#include <span>

#include "graphics/dib_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NcDibHandle dib = ReadDIBFile(std::span<const std::uint8_t>(data, size));
  // A palette needs a bitmap that was read; DestroyDIB runs in either case.
  if (dib) CreateDIBPalette(dib.get());
  DestroyDIB(dib);
  return 0;
}
