#include "app/color_combo_box.h"

#include "resources/string_table.h"

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kTextGap = 5;

}  // namespace

void ColorComboBox::DrawItem(const DrawItemStruct& item) {
  if (item.painter == nullptr || item.itemId < 0) return;
  ItemPainter& painter = *item.painter;
  const bool selected = (item.state & kOdsSelected) != 0;
  if ((item.action & kOdaDrawEntire) != 0) {
    const int quarter = (item.rect.right - item.rect.left) / 4;
    const ItemRect swatch{item.rect.left + 1, item.rect.top + 1, item.rect.left + quarter - 1, item.rect.bottom - 1};
    painter.FillSolidRect(swatch, item.itemData);
    painter.FrameRect(swatch, kBlack);
    painter.TextOut(swatch.right + kTextGap, swatch.top,
                    LookupString(static_cast<unsigned>(kFirstToolColorCommand + item.itemId)));
  }
  if (selected && (item.action & (kOdaDrawEntire | kOdaSelect)) != 0) painter.FrameRect(item.rect, kBlack);
  if (!selected && (item.action & kOdaSelect) != 0) painter.FrameRect(item.rect, kWhite);
}
