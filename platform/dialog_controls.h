// The record the dialog layer keeps of each control of an open dialog:
// what the control shows, whether or not a window shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog_layout.h"

class QWidget;

struct DialogControl {
  ControlKind kind = ControlKind::kLabel;
  int id = 0;
  unsigned style = kStyleNone;
  int maxChars = 0;  // edits: the most characters the user may put in; 0 no limit
  std::string text;
  int check = 0;
  bool enabled = true;
  bool visible = true;
  std::vector<std::string> items;
  int selection = -1;
  int group = 0;              // radios: the id of the group's first radio
  int addedAs = 0;            // the key of the controls added with it to an open dialog, or 0
  // Scroll bars: range, position and the user's last move.
  int low = 0, high = 100, position = 0;
  int lastMove = 0, lastThumb = 0;
  // Pictures: size and pixels (0x00RRGGBB, rows from the top).
  int pictureWidth = 0, pictureHeight = 0;
  std::vector<std::uint32_t> pixels;
  QWidget* widget = nullptr;  // none while no window shows the dialog
};

// The records of a layout's addressed items (id not 0), in layout order.
std::vector<DialogControl> MakeControlRecords(const DialogTemplate& layout);
// The id of the first button with the default style, or 0.
int DefaultButtonId(const std::vector<DialogControl>& records);
