/*
 * Copies the stretches between placeholders into a new string. Inserted values are not searched,
 * so a "%1" inside the value stays.
 */
#include "graphics/placeholder_text.h"

std::string FillPlaceholder(std::string_view text, std::string_view value) {
  std::string filled;
  std::size_t start = 0;
  for (std::size_t at = text.find("%1"); at != std::string_view::npos; at = text.find("%1", start)) {
    filled.append(text.substr(start, at - start)).append(value);
    start = at + 2;
  }
  return filled.append(text.substr(start));
}
