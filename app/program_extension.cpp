#include "app/program_extension.h"

#include <cctype>

#include "app/text_trim.h"
#include "engine/engine_state.h"

namespace {

constexpr std::size_t kExtensionLength = 3;

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

bool ProgramFileExtension(std::string_view path, std::string& extension) {
  const std::string trimmed = TrimBlanks(path);
  if (trimmed.size() < kExtensionLength) {
    extension = LowerCase(trimmed);
    return false;
  }
  std::string_view last = std::string_view(trimmed).substr(trimmed.size() - kExtensionLength);
  if (last.front() == '.') last.remove_prefix(1);
  extension = LowerCase(last);
  return true;
}

std::string BuildAcceptedExtensionList() {
  const SystemDefaults& settings = ncEngine.settings;
  return settings.AptExtensions + "," + settings.GcodeExtensions + ",job" + ",inc";
}

bool IsAcceptedExtension(std::string_view extension) {
  return !extension.empty() && BuildAcceptedExtensionList().find(extension) != std::string::npos;
}

InputRoad ClassifyInputExtension(std::string_view extension) {
  if (extension.empty()) return InputRoad::kNone;
  const SystemDefaults& settings = ncEngine.settings;
  if (settings.AptExtensions.find(extension) != std::string::npos) return InputRoad::kAptCl;
  if ((settings.GcodeExtensions + ",job").find(extension) != std::string::npos) return InputRoad::kGcodeOrJob;
  if (std::string_view("inc").find(extension) != std::string_view::npos) return InputRoad::kInc;
  return InputRoad::kNone;
}
