// Message boxes of the shell. The platform layer installs the handler that
// shows them; until then a box is written to the standard error stream and
// answered with OK. Tests install a handler that records the boxes.
#pragma once

#include <string_view>

// Buttons in the low four bits, the icon in the next four.
enum NcMessageBoxStyle : unsigned {
  kMbOk = 0x00,
  kMbOkCancel = 0x01,
  kMbYesNoCancel = 0x03,
  kMbYesNo = 0x04,
  kMbIconStop = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconExclamation = 0x30,
  kMbIconInformation = 0x40,
};

enum NcMessageBoxAnswer : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdYes = 6,
  kIdNo = 7,
};

class NcMessageBoxHandler {
 public:
  virtual ~NcMessageBoxHandler() = default;
  virtual int Show(std::string_view text, std::string_view caption, unsigned style) = 0;
};

// Installs a handler (the caller keeps it alive); null restores the default.
void SetMessageBoxHandler(NcMessageBoxHandler* handler);
int ShowMessageBox(std::string_view text, std::string_view caption, unsigned style);
