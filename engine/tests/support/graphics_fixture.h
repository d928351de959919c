// A view context with an image of a given size and depth, made current,
// and a screen window that records what is drawn on it.
#pragma once

#include <string>
#include <vector>

#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "graphics/pixel_transfer.h"

// Fresh colour maps from the engine's default colours at a pixel depth.
inline void BuildDefaultColorMaps(bool trueColor, bool twoTone = false, bool grey = false) {
  InitEngineGlobals();
  ncEngine.colorModeInUse = trueColor ? 1 : 0;
  ColorMap defaults;
  CurrentColorMap = defaults;
  CurrentColorMap.twoTone = twoTone;
  CurrentColorMap.grey = grey;
  BuildColorMaps();
}

class RecordingScreenWindow : public NcScreenWindow {
 public:
  int width = 400, height = 300;
  std::vector<std::string> calls;

  int ClientWidth() const override { return width; }
  int ClientHeight() const override { return height; }
  int FrameWidth() const override { return width + 8; }
  int FrameHeight() const override { return height + 30; }
  int DisplayWidth() const override { return 1920; }
  int DisplayHeight() const override { return 1080; }
  void TakeFocus() override { calls.push_back("focus"); }
  void ShowImage(const NcImage&, std::span<const std::uint32_t>, int left, int top, int w, int h) override {
    calls.push_back("show " + Numbers({left, top, w, h}));
  }
  void DrawWhiteLine(int x0, int y0, int x1, int y1) override {
    calls.push_back("line " + Numbers({x0, y0, x1, y1}));
  }
  void InvertRect(int left, int top, int w, int h) override {
    calls.push_back("invert " + Numbers({left, top, w, h}));
  }

 private:
  static std::string Numbers(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
  }
};

// Sets a view of width by height up as the engine does for a window:
// memory context, image, viewport and pixel-unit orthographic matrix.
class GraphicsFixture {
 public:
  GraphicsFixture(int width, int height, bool trueColor = false) {
    BuildDefaultColorMaps(trueColor);
    window.width = width, window.height = height;
    InitViewContext(&context, &window, 0);
    context.memoryContext = CreateMemoryContext();
    context.bitmap = CreateWindowBitmap(&context, width, height);
    context.previousBitmap = SelectBitmap(context.memoryContext, context.bitmap);
    MakeCurrentWindow(&context);
    Viewport(0, width - 1, 0, height - 1);
    SetOrtho(0, static_cast<float>(width), 0, static_cast<float>(height), -1e30f, 1e30f);
  }
  ~GraphicsFixture() {
    FreeWindowBitmap(&context);
    CurrentGraphicsContext = nullptr;
  }

  // The pixel at (x, y from the top): the index, or 0xBBGGRR in 24-bit.
  std::uint32_t Pixel(int x, int y) const {
    const NcImage& image = *context.bitmap;
    const std::uint8_t* p = image.Row(image.Height() - 1 - y) + x * (image.BitsPerPixel() / 8);
    if (image.BitsPerPixel() == 8) return p[0];
    return p[2] | (p[1] << 8) | (p[0] << 16);
  }

  RecordingScreenWindow window;
  ViewGraphicsContext context;
};
