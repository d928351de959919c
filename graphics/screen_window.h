// The screen side of a graphics view: the few things the display-free
// graphics layer asks of a window on the screen. The platform layer
// implements it over its own windows; tests record the calls.
#pragma once

#include <cstdint>
#include <span>

class NcImage;

class NcScreenWindow {
 public:
  virtual ~NcScreenWindow() = default;

  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Outer size of the frame window around the view.
  virtual int FrameWidth() const = 0;
  virtual int FrameHeight() const = 0;
  // Resolution of the display the window is on, in pixels.
  virtual int DisplayWidth() const = 0;
  virtual int DisplayHeight() const = 0;

  // Gives the window the keyboard focus and activates it.
  virtual void TakeFocus() = 0;

  // Copies the rectangle (left, top, width, height; rows counted from the
  // top) of the image to the same place in the window. An 8-bit image is
  // shown through the palette, one 0x00BBGGRR entry per index.
  virtual void ShowImage(const NcImage& image, std::span<const std::uint32_t> palette,
                         int left, int top, int width, int height) = 0;

  // A white line straight on the window, last pixel left out; the next
  // copy of the image removes it.
  virtual void DrawWhiteLine(int x0, int y0, int x1, int y1) = 0;

  // Inverts the pixels of a rectangle on the window; inverting twice
  // restores them.
  virtual void InvertRect(int left, int top, int width, int height) = 0;
};
