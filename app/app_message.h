// A message box with the application's title and an OK button.
#pragma once

#include <string_view>

#include "engine/host_services.h"
#include "graphics/message_box.h"

inline void ShowAppMessage(std::string_view text, unsigned icon) {
  ShowMessageBox(text, GetAppTitle(), kMbOk | icon);
}
