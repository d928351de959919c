/*
 * Turns the machine view's pictures into what file writing and printing take: a colour table and
 * an image that owns its pixels. The two functions share no state, and the image is a row by row
 * copy, so it outlives the renderer's buffer.
 */
#include "app/machine_view_image.h"

#include <algorithm>
#include <cstring>

#include "modeller/display_palette.h"

std::vector<std::uint32_t> MachinePaletteEntries() {
  DisplayPalette palette;
  palette.Create();
  std::vector<std::uint32_t> entries;
  entries.reserve(palette.entries.size());
  for (const PaletteEntry& entry : palette.ShownEntries())
    entries.push_back(entry.red | (std::uint32_t{entry.green} << 8) | (std::uint32_t{entry.blue} << 16));
  return entries;
}

std::unique_ptr<NcImage> ImageOfPixels(const BitmapDescription& description,
                                       const std::vector<std::uint8_t>& pixels) {
  const int width = description.width, height = description.height, bits = description.bitCount;
  if (width < 1 || height < 1 || (bits != 8 && bits != 24)) return nullptr;
  const std::size_t stride = RowStride(width, bits);
  // Checked before copying, so no row is read past the end of the pixels.
  if (pixels.size() < stride * static_cast<std::size_t>(height)) return nullptr;
  auto image = std::make_unique<NcImage>(width, height, bits);
  // The two row strides may differ; the smaller one keeps each copy inside both rows.
  const std::size_t copied = std::min(stride, image->Stride());
  for (int row = 0; row < height; ++row)
    std::memcpy(image->Row(row), pixels.data() + stride * static_cast<std::size_t>(row), copied);
  return image;
}
