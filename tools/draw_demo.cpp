// Draws lines, text and the shade ramps of the colour map through a
// graphics context and writes the image as a bitmap file.
//
//   kolbrane_draw_demo [output.bmp] [--true-color]

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "graphics/color_map.h"
#include "graphics/dib_file.h"
#include "graphics/drawing_primitives.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "graphics/pixel_transfer.h"
#include "graphics/text_font.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 240;

void DrawStar(float cx, float cy, float radius) {
  PushMatrix();
  TranslateMatrix(cx, cy, 0);
  for (int ray = 0; ray < 24; ++ray) {
    SetPenColor(ray % 2 ? Rgb(255, 255, 0) : Rgb(0, 255, 255));
    Move2(0, 0);
    Draw2(radius, 0);
    RotateAxis(150, 'z');
  }
  PopMatrix();
}

// One band per colour slot: shade 0 at the left, the full colour at the right.
void DrawShadeRamps(int left, int bottom, int bandHeight) {
  const int shades = CurrentColorMap.highestShade + 1;
  const int cell = 160 / shades;
  const int bytes = CurrentColorMap.trueColor ? 3 : 1;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(shades) * cell * bytes);
  for (int slot = 0; slot < kRampSlots; ++slot) {
    for (int x = 0; x < shades * cell; ++x)
      StorePixelColor(&row[static_cast<std::size_t>(x) * bytes], (slot << CurrentColorMap.slotShift) | (x / cell), 0);
    for (int y = 0; y < bandHeight - 1; ++y)
      WritePixelRow(shades * cell, row.data(), left, bottom + slot * bandHeight + y);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string output = "draw_demo.bmp";
  bool trueColor = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--true-color") == 0)
      trueColor = true;
    else
      output = argv[i];
  }

  InitEngineGlobals();
  ncEngine.colorModeInUse = trueColor ? 1 : 0;
  BuildColorMaps();
  CreateTextFont();

  ViewGraphicsContext view;
  view.memoryContext = CreateMemoryContext();
  view.bitmap = CreateWindowBitmap(&view, kWidth, kHeight);
  view.previousBitmap = SelectBitmap(view.memoryContext, view.bitmap);
  MakeCurrentWindow(&view);
  Viewport(0, kWidth - 1, 0, kHeight - 1);
  SetOrtho(0, kWidth, 0, kHeight, -1e30f, 1e30f);

  ClearWindow(Rgb(0, 0, 0));
  SetPenColor(Rgb(255, 255, 255));
  DrawRect2i(2, 2, kWidth - 3, kHeight - 3);
  DrawStar(80, 150, 70);
  SetPenColor(Rgb(255, 0, 0));
  Move2i(-40, 20);
  Draw2i(kWidth + 40, 70);  // clipped at both sides

  Move2i(10, 60);
  DrawTextAtCurrent("Kolbrane draw demo");
  Move2i(10, 45);
  DrawTextAtCurrent("0123456789 ABCXYZ abcxyz !?%()[]");
  Move2i(10, 30);
  DrawTextAtCurrent(trueColor ? "24-bit colour map" : "8-bit colour map");

  DrawShadeRamps(kWidth - 170, 90, 10);

  const auto palette = trueColor ? std::span<const std::uint32_t>{} : CurrentColorMap.Entries();
  NcDibHandle dib = BitmapToDIB(*view.bitmap, palette);
  std::string reason;
  const int result = SaveDIB(dib.get(), output, &reason);
  FreeWindowBitmap(&view);
  if (result != 0) {
    std::fprintf(stderr, "%s: %s\n", output.c_str(), reason.empty() ? DIBErrorText(result) : reason.c_str());
    return 1;
  }
  std::printf("%s\n", output.c_str());
  return 0;
}
