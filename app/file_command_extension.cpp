#include "app/file_command_extension.h"

#include <cctype>

#include "app/text_trim.h"

std::string CommandFileExtension(std::string_view path) {
  const std::string trimmed = TrimBlanks(path);
  const std::size_t slash = trimmed.rfind('/');
  const std::size_t dot = trimmed.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return TrimBlanks(std::string_view(trimmed).substr(dot + 1));
}

bool HasCommandFileExtension(std::string_view path, std::string_view wanted) {
  const std::string extension = CommandFileExtension(path);
  if (extension.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < extension.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(extension[i])) != static_cast<unsigned char>(wanted[i])) return false;
  return true;
}
