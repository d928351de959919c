// Owner-drawn items: a list or combo box asks its owner to draw each item
// through a small drawing context.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

struct ItemRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// What to draw, and the item's state.
enum ItemDrawAction : unsigned { kOdaDrawEntire = 1, kOdaSelect = 2, kOdaFocus = 4 };
enum ItemDrawState : unsigned { kOdsSelected = 1, kOdsComboBoxEdit = 0x1000 };

// Colours are RGB with red in the low byte.
class ItemPainter {
 public:
  virtual ~ItemPainter() = default;
  virtual void FillSolidRect(const ItemRect& rect, std::uint32_t rgb) = 0;
  // A one-pixel frame on the rectangle's inner edge.
  virtual void FrameRect(const ItemRect& rect, std::uint32_t rgb) = 0;
  // Text in the current text colour, its top-left corner at x, y.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
};

struct DrawItemStruct {
  int itemId = -1;
  unsigned action = kOdaDrawEntire;
  unsigned state = 0;
  ItemRect rect;
  std::uint32_t itemData = 0;
  ItemPainter* painter = nullptr;
};

using DrawItemHandler = std::function<void(const DrawItemStruct&)>;
