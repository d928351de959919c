#include "foundation/converter_output.h"

#include <cstdio>
#include <filesystem>

#include "foundation/bounded_line.h"
#include "foundation/regular_file.h"

bool ConverterMayReplace(const std::string& path, std::string_view header) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return true;
  std::string reason;
  std::FILE* file = OpenRegularFile(path, "r", reason);
  if (file == nullptr) return false;
  std::string first;
  const bool read = ReadBoundedLine(file, first, header.size()) != LineRead::kEnd;
  std::fclose(file);
  return read && first.starts_with(header);
}
