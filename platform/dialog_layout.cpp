/*
 * Builds the plain DialogItem values that make up a layout. The functions start from a common
 * item, set the fields their kind uses and leave the rest at the defaults; groups and rows hold
 * their items by value. No window is touched here: records and widgets are made from the finished
 * tree.
 */
#include "platform/dialog_layout.h"

#include <utility>

namespace {

DialogItem Item(ControlKind kind, int id, std::string text, unsigned style = kStyleNone) {
  DialogItem item;
  item.kind = kind;
  item.id = id;
  item.text = std::move(text);
  item.style = style;
  return item;
}

}  // namespace

DialogItem Label(std::string text, int width, int id) {
  DialogItem item = Item(ControlKind::kLabel, id, std::move(text));
  item.width = width;
  return item;
}

DialogItem Edit(int id, int width, unsigned style, int maxChars) {
  DialogItem item = Item(ControlKind::kEdit, id, {}, style);
  item.width = width;
  item.maxChars = maxChars;
  return item;
}

DialogItem Button(int id, std::string text, unsigned style) {
  return Item(ControlKind::kButton, id, std::move(text), style);
}

DialogItem CheckBox(int id, std::string text) { return Item(ControlKind::kCheckBox, id, std::move(text)); }

DialogItem Radio(int id, std::string text, unsigned style) {
  return Item(ControlKind::kRadio, id, std::move(text), style);
}

DialogItem ComboBox(int id, std::vector<std::string> items, int width) {
  DialogItem item = Item(ControlKind::kComboBox, id, {});
  item.items = std::move(items);
  item.width = width;
  return item;
}

DialogItem ScrollBar(int id, int width) {
  DialogItem item = Item(ControlKind::kScrollBar, id, {});
  item.width = width;
  return item;
}

DialogItem ListBox(int id, int rows, int width) {
  DialogItem item = Item(ControlKind::kListBox, id, {});
  item.rows = rows;
  item.width = width;
  return item;
}

// The id stays 0, so a group gets no record and cannot be addressed; its children are recorded as
// usual.
DialogItem Group(std::string title, std::vector<DialogItem> items) {
  DialogItem item = Item(ControlKind::kGroup, 0, std::move(title));
  item.children = std::move(items);
  return item;
}

DialogItem Row(std::vector<DialogItem> items) {
  DialogItem item = Item(ControlKind::kRow, 0, {});
  item.children = std::move(items);
  return item;
}

// For a picture, rows carries the height in pixels, not a number of text lines.
DialogItem Picture(int id, int width, int height) {
  DialogItem item = Item(ControlKind::kPicture, id, {});
  item.width = width;
  item.rows = height;
  return item;
}

// Starts as a picture to get the pixel size, then changes the kind; text carries the class name
// from which the widget is made.
DialogItem CustomControl(int id, std::string className, int width, int height) {
  DialogItem item = Picture(id, width, height);
  item.kind = ControlKind::kCustom;
  item.text = std::move(className);
  return item;
}

DialogItem OkCancelRow() {
  // An empty label takes the free width of the row and so pushes both buttons to the right.
  DialogItem space = Label({});
  space.style = kStyleStretch;
  return Row({space, Button(kDlgOk, "OK", kStyleDefault), Button(kDlgCancel, "Cancel")});
}
