/*
 * Builds the dialog's filter by putting wildcard masks in place of the codes "&a" and "&g". The
 * masks hold no "&", so the first replacement cannot create a code for the second.
 */
#include "app/open_file_filter.h"

#include <cctype>

#include "engine/engine_state.h"

std::string ExtensionsToMask(std::string_view list) {
  std::string mask = "*.";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto c = static_cast<unsigned char>(list[i]);
    if (std::isalnum(c)) {
      // The prefix waits for a letter or digit, so "apt," ends as "*.apt;" with no empty pattern
      // behind it.
      if (mask.back() == ';') mask += "*.";
      mask += static_cast<char>(c);
    } else if (i > 0 && (c == ' ' || c == ',' || c == ';')) {
      mask += ';';
    }
  }
  return mask;
}

std::string ReplaceAllCodes(std::string text, std::string_view code, std::string_view value) {
  // An empty code is found at every position and would keep the loop running forever.
  if (code.empty()) return text;
  for (std::size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + value.size()))
    text.replace(at, code.size(), value);
  return text;
}

std::string BuildOpenFileFilter() {
  std::string filter =
      "APT CL files (&a) | &a |G Code files (&g) | &g |Dromel job files (*.job) | *.job |Vozidud files (*.inc) | "
      "*.inc||";
  filter = ReplaceAllCodes(filter, "&a", ExtensionsToMask(ncEngine.settings.AptExtensions));
  return ReplaceAllCodes(filter, "&g", ExtensionsToMask(ncEngine.settings.GcodeExtensions));
}
