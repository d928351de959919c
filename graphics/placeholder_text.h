// Message texts with the framework-style placeholder "%1".
#pragma once

#include <string>
#include <string_view>

// The text with every "%1" replaced by the value.
std::string FillPlaceholder(std::string_view text, std::string_view value);
