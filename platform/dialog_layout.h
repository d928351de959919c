// Dialog layouts described in code: the controls of a dialog or property
// page, each addressed by its control id, in the order a template lists
// them. That order is also the tab order. A dialog's body is a column;
// a row lays its items side by side, a group frames a column of its own.
#pragma once

#include <string>
#include <vector>

// Button ids that the layer itself knows.
inline constexpr int kDlgOk = 1;
inline constexpr int kDlgCancel = 2;
inline constexpr int kDlgApplyNow = 12321;  // a property sheet's Apply button

enum class ControlKind {
  kLabel, kEdit, kButton, kCheckBox, kRadio, kComboBox, kListBox, kScrollBar, kGroup, kRow, kPicture, kCustom
};

// Styles of a control, or-ed.
enum ControlStyle : unsigned {
  kStyleNone = 0,
  kStyleReadOnly = 1,    // an edit the user cannot change
  kStyleGroupStart = 2,  // a radio that starts a group even after another radio
  kStyleDefault = 4,     // the button that Enter presses (OK unless another is)
  kStyleStretch = 8,     // a label or edit that takes the free width of its row
  kStyleFixedPitch = 16, // a label or list whose text lines up in columns
};

struct DialogItem {
  ControlKind kind = ControlKind::kLabel;
  int id = 0;        // 0 for labels, groups and rows nobody addresses
  std::string text;  // label, button or group title; an edit's first text; a custom control's class
  int width = 0;     // in average characters (a picture's or custom control's in pixels); 0 lets the control choose
  int rows = 0;      // visible rows of a list box; a picture's or custom control's height in pixels
  unsigned style = kStyleNone;
  int maxChars = 0;  // the most characters the user may put into an edit; 0 no limit
  std::vector<std::string> items;    // a combo box's fixed items
  std::vector<DialogItem> children;  // a group's or a row's items
};

struct DialogTemplate {
  std::string caption;  // a page's caption is its tab's title
  std::vector<DialogItem> items;
};

DialogItem Label(std::string text, int width = 0, int id = 0);
// maxChars limits what the user types or pastes; the dialog's own texts
// are not cut.
DialogItem Edit(int id, int width = 10, unsigned style = kStyleNone, int maxChars = 0);
DialogItem Button(int id, std::string text, unsigned style = kStyleNone);
DialogItem CheckBox(int id, std::string text);
// Radios that follow each other form one group; kStyleGroupStart starts a
// new one.
DialogItem Radio(int id, std::string text, unsigned style = kStyleNone);
// A drop-down list of fixed items; the user cannot type into it.
DialogItem ComboBox(int id, std::vector<std::string> items, int width = 0);
DialogItem ListBox(int id, int rows, int width);
// A horizontal scroll bar; its range and position are set by the dialog.
DialogItem ScrollBar(int id, int width);
DialogItem Group(std::string title, std::vector<DialogItem> items);
DialogItem Row(std::vector<DialogItem> items);
// A black area of width by height pixels that shows the pixels the dialog
// gives it.
DialogItem Picture(int id, int width, int height);
// A control of width by height pixels made by the window class registered
// under className (custom_control.h); it keeps a range and a position as
// a scroll bar does.
DialogItem CustomControl(int id, std::string className, int width, int height);
// OK (the default button) and Cancel at the right of a row.
DialogItem OkCancelRow();
