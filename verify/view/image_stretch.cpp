/*
 * Copies a rectangle of an image into a target of another size by picking one source pixel for
 * each target pixel, then shows the target on a window. One path fills the client area whatever
 * the proportions; the other scales by a whole factor and cuts off at the window's edges.
 */
#include "verify/view/image_stretch.h"

#include <algorithm>
#include <cstring>

#include "graphics/color_map.h"
#include "graphics/pixel_image.h"
#include "graphics/screen_window.h"

void StretchImageRect(const NcImage& source, int left, int top, int width, int height, NcImage& target) {
  // The far edges are taken before left and top are clamped, so a part outside is cut off, not
  // shifted: left -10 with width 50 leaves columns 0 to 39.
  const int right = std::min(left + width, source.Width()), bottom = std::min(top + height, source.Height());
  left = std::clamp(left, 0, source.Width() - 1);
  top = std::clamp(top, 0, source.Height() - 1);
  // At least one pixel stays, even for a rectangle wholly outside.
  width = std::max(right - left, 1);
  height = std::max(bottom - top, 1);
  // Used for both images, so the target must have the source's pixel size.
  const int bytes = source.BitsPerPixel() / 8;
  const long targetWidth = target.Width(), targetHeight = target.Height();
  for (long y = 0; y < targetHeight; ++y) {
    // Stays below the height: row 399 of 400 over 100 source rows gives 99.
    const int sourceY = top + static_cast<int>(y * height / targetHeight);
    const std::uint8_t* from = source.Row(source.Height() - 1 - sourceY);
    std::uint8_t* to = target.Row(static_cast<int>(targetHeight - 1 - y));
    for (long x = 0; x < targetWidth; ++x) {
      const int sourceX = left + static_cast<int>(x * width / targetWidth);
      std::memcpy(to + x * bytes, from + static_cast<std::size_t>(sourceX) * bytes, static_cast<std::size_t>(bytes));
    }
  }
}

void ShowStretchedRect(const NcImage& source, int left, int top, int width, int height, NcScreenWindow& screen) {
  const int targetWidth = screen.ClientWidth(), targetHeight = screen.ClientHeight();
  if (targetWidth < 1 || targetHeight < 1) return;
  NcImage target(targetWidth, targetHeight, source.BitsPerPixel());
  StretchImageRect(source, left, top, width, height, target);
  screen.ShowImage(target, CurrentColorMap.Entries(), 0, 0, targetWidth, targetHeight);
}

void ShowMagnifiedRect(const NcImage& source, int left, int top, int width, int height, int factor,
                       NcScreenWindow& screen) {
  const int targetWidth = screen.ClientWidth(), targetHeight = screen.ClientHeight();
  if (targetWidth < 1 || targetHeight < 1 || width < 1 || height < 1 || factor < 1) return;
  NcImage target(width * factor, height * factor, source.BitsPerPixel());
  StretchImageRect(source, left, top, width, height, target);
  // Shown at its own size, never shrunk to fit.
  screen.ShowImage(target, CurrentColorMap.Entries(), 0, 0, std::min(targetWidth, target.Width()),
                   std::min(targetHeight, target.Height()));
}
