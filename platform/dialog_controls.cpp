/*
 * Flattens a layout tree into the list of records a dialog keeps, depth first, so an item's record
 * comes before those of its children. Rows and items without an id leave no record, but their
 * children are still visited.
 */
#include "platform/dialog_controls.h"

namespace {

void AddRecords(const std::vector<DialogItem>& items, std::vector<DialogControl>& records) {
  for (const DialogItem& item : items) {
    if (item.id != 0 && item.kind != ControlKind::kRow) {
      DialogControl record;
      record.kind = item.kind;
      record.id = item.id;
      record.style = item.style;
      record.maxChars = item.maxChars;
      record.text = item.text;
      record.items = item.items;
      if (item.kind == ControlKind::kPicture) {
        record.pictureWidth = item.width;
        record.pictureHeight = item.rows;
      }
      if (item.kind == ControlKind::kRadio) {
        // What counts is the last record, so an item without an id between two radios does not
        // split their group. Radios 10, 11 and 12, the last with kStyleGroupStart, get groups 10,
        // 10 and 12.
        const bool joins =
            !records.empty() && records.back().kind == ControlKind::kRadio && (item.style & kStyleGroupStart) == 0;
        record.group = joins ? records.back().group : item.id;
      }
      records.push_back(std::move(record));
    }
    AddRecords(item.children, records);
  }
}

}  // namespace

std::vector<DialogControl> MakeControlRecords(const DialogTemplate& layout) {
  std::vector<DialogControl> records;
  AddRecords(layout.items, records);
  return records;
}

int DefaultButtonId(const std::vector<DialogControl>& records) {
  for (const DialogControl& record : records)
    if (record.kind == ControlKind::kButton && (record.style & kStyleDefault) != 0) return record.id;
  return 0;
}
