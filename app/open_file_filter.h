// The filter text of the File > Open dialog, built from the extension
// lists of the settings.
#pragma once

#include <string>
#include <string_view>

// "apt,cl,acl" becomes "*.apt;*.cl;*.acl": letters and digits are kept,
// a blank, comma or semicolon starts the next pattern, anything else is
// dropped. An empty list gives "*.".
std::string ExtensionsToMask(std::string_view list);
// Replaces every occurrence of the code by the value.
std::string ReplaceAllCodes(std::string text, std::string_view code, std::string_view value);
// The dialog's filter pairs for the AptExtensions and GcodeExtensions
// settings, then job and Vozidud files.
std::string BuildOpenFileFilter();
