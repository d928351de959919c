// The extension rule of program files and the list of extensions that
// File > Open and the command line accept.
#pragma once

#include <string>
#include <string_view>

// The extension of a path with its blanks trimmed: the last three
// characters, or the last two when those three begin with "."; in lower
// case. A path shorter than three characters has none (false); the
// extension is then the whole trimmed path in lower case, for the message.
bool ProgramFileExtension(std::string_view path, std::string& extension);

// The AptExtensions setting, ",", the GcodeExtensions setting, ",job" and
// ",inc" ("apt,cl,acl,nc,job,inc" with the defaults).
std::string BuildAcceptedExtensionList();

// Whether the list holds the extension as a substring; an empty extension
// is never accepted.
bool IsAcceptedExtension(std::string_view extension);

// The road a program file takes by its extension, tested in this order:
// the AptExtensions setting, the GcodeExtensions setting with ",job"
// appended, and "inc".
enum class InputRoad { kAptCl, kGcodeOrJob, kInc, kNone };
InputRoad ClassifyInputExtension(std::string_view extension);
