/*
 * Creates, swaps and frees the image a view draws into, and copies pixels into the image of the
 * current context. A context keeps its image, the image that one displaced and a raw pointer to
 * the pixel bytes, so these change together. Block and row copies clip at the image edges.
 * StorePixelColor goes by the colour map's mode and not the image's depth, so images must be made
 * again when the mode changes.
 */
#include "graphics/pixel_transfer.h"

#include <algorithm>
#include <cstring>

#include "graphics/color_map.h"

namespace {

NcImage* CurrentImage() {
  return CurrentGraphicsContext == nullptr ? nullptr : CurrentGraphicsContext->bitmap;
}

// Copies one source row to row `row` (from the bottom) from column x,
// dropping what lies outside the image.
void CopyRow(NcImage& image, const std::uint8_t* data, int n, int x, int row) {
  if (row < 0 || row >= image.Height()) return;
  const int size = image.BitsPerPixel() / 8;
  // With x = -2 and n = 5 the columns kept are 0 to 2, and the copy skips the first two source
  // pixels.
  const int first = std::max(x, 0), last = std::min(x + n, image.Width());
  if (first >= last) return;
  std::memcpy(image.Row(row) + static_cast<std::size_t>(first) * size,
              data + static_cast<std::size_t>(first - x) * size, static_cast<std::size_t>(last - first) * size);
}

}  // namespace

NcImage* CreateWindowBitmap(ViewGraphicsContext* context, int width, int height) {
  auto* image = new NcImage(std::min(width, kMaxGridColumns), std::min(height, kMaxGridRows),
                            CurrentColorMap.trueColor ? 24 : 8);
  context->bitmapWidth = image->Width();
  context->bitmapHeight = image->Height();
  // This pointer goes stale once the image is deleted, so each replacement has to pass through
  // here.
  context->dibBits = image->Bits();
  return image;
}

void ReplaceWindowBitmap(ViewGraphicsContext* context) {
  if (context->memoryContext == nullptr) return;
  NcImage* old = context->bitmap;
  context->bitmap = CreateWindowBitmap(context, context->bitmapWidth, context->bitmapHeight);
  // The new image is selected before the old one is deleted, so the memory context is not left
  // pointing at freed pixels. The new image starts zeroed; nothing is copied over. The displaced
  // image is not deleted here.
  SelectBitmap(context->memoryContext, context->bitmap);
  if (old != context->previousBitmap) delete old;
}

void RecreateViewBitmaps(ViewGraphicsContext* head) {
  for (ViewGraphicsContext* context = head; context != nullptr; context = context->next)
    ReplaceWindowBitmap(context);
}

void FreeWindowBitmap(ViewGraphicsContext* context) {
  if (context->memoryContext != nullptr) SelectBitmap(context->memoryContext, context->previousBitmap);
  if (context->bitmap != context->previousBitmap) delete context->bitmap;
  DeleteMemoryContext(context->memoryContext);
  context->bitmap = context->previousBitmap = nullptr;
  context->memoryContext = nullptr;
  context->dibBits = nullptr;
}

int DibHeaderWidth() { return CurrentImage() ? CurrentImage()->Width() : 0; }
int DibHeaderHeight() { return CurrentImage() ? CurrentImage()->Height() : 0; }
int DibHeaderStride() { return CurrentImage() ? static_cast<int>(CurrentImage()->Stride()) : 0; }

std::uint8_t* PixelAddress(int x, int y) {
  NcImage* image = CurrentImage();
  if (image == nullptr || x < 0 || y < 0 || x >= image->Width() || y >= image->Height()) return nullptr;
  // Rows are stored bottom first, so in an image 50 high y = 0 is row 49.
  return image->Row(image->Height() - y - 1) + static_cast<std::size_t>(x) * (image->BitsPerPixel() / 8);
}

void CopyPixelBlock(const std::uint8_t* data, int w, int h, int x, int y) {
  NcImage* image = CurrentImage();
  if (image == nullptr || data == nullptr || w <= 0 || h <= 0) return;
  const std::size_t stride = RowStride(w, image->BitsPerPixel());
  // Source row 0 is the lowest: with h = 3 and y = 10 the rows land on 8, 9 and 10.
  for (int k = 0; k < h; ++k) CopyRow(*image, data + k * stride, w, x, y - (h - 1) + k);
}

void WritePixelRow(int n, const std::uint8_t* data, int x, int y) {
  NcImage* image = CurrentImage();
  if (image == nullptr || data == nullptr || n <= 0) return;
  CopyRow(*image, data, n, x, y);
}

void StorePixelColor(std::uint8_t* destination, std::uint32_t color, int isColorValue) {
  if (!CurrentColorMap.trueColor) {
    destination[0] = static_cast<std::uint8_t>(color);
    return;
  }
  const std::uint32_t rgb = isColorValue == 1 ? color : CurrentColorMap.Entry(color);
  // Blue sits in the high byte of the colour value: 0x00FF8040 is stored as FF, 80, 40.
  destination[0] = static_cast<std::uint8_t>(rgb >> 16);
  destination[1] = static_cast<std::uint8_t>(rgb >> 8);
  destination[2] = static_cast<std::uint8_t>(rgb);
}

void EmptyDrawHook() {}
