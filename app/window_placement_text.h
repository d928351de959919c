// The main frame's placement record in the profile ("Settings"/"WindowPos"):
// ten comma-separated decimal fields "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d" for
// flags, show command, minimised x, y, maximised x, y and the normal
// rectangle left, top, right, bottom.
#pragma once

#include <string>
#include <string_view>

#include "platform/mdi_frame.h"

// false, leaving the placement unchanged, unless the text holds exactly
// ten fields that each convert whole.
bool ParseWindowPlacement(std::string_view text, WindowPlacement& placement);
std::string FormatWindowPlacement(const WindowPlacement& placement);
