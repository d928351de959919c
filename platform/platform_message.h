// A window-system message as the application's hooks see it before it is
// delivered: keys and mouse buttons, in the client area or on a window's
// frame.
#pragma once

enum class PlatformMessageKind {
  kKeyDown,
  kSysKeyDown,  // a key pressed with Alt
  kLButtonDown,
  kRButtonDown,
  kMButtonDown,
  kNcLButtonDown,  // on the window frame or caption
  kNcRButtonDown,
  kNcMButtonDown,
};

struct PlatformMessage {
  PlatformMessageKind kind;
  int keyCode;  // virtual key code of a key message (27 for Escape)
  void* target;  // the native window the message is for
  int x;  // client coordinates of a button message
  int y;
};

// Virtual key codes the system tests.
inline constexpr int kVkEscape = 27;
inline constexpr int kVkDelete = 46;
