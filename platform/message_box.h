// Message boxes on the screen. Styles and answers are the system's message
// box codes (buttons in the low four bits, the icon in the next four).
#pragma once

#include <string_view>

// Shows a modal message box over the active window and returns the answer:
// 1 OK, 2 Cancel, 6 Yes, 7 No.
int ShowPlatformMessageBox(std::string_view text, std::string_view caption, unsigned style);
