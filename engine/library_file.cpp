#include "engine/library_file.h"

#include "foundation/regular_file.h"
#include "engine/engine_state.h"
#include "engine/messages.h"
#include "foundation/bounded_line.h"
#include "foundation/decimal_number.h"
#include "resources/string_table.h"

namespace {

bool IsComment(const std::string& line) {
  return line.empty() || line[0] == '!' || line.compare(0, 2, "//") == 0;
}

std::vector<std::string> SplitTokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return tokens;
    const std::size_t end = line.find_first_of(" \t", at);
    tokens.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return tokens;
    at = end;
  }
}

}  // namespace

NcLibraryFile::~NcLibraryFile() {
  if (handle != nullptr) std::fclose(handle);
}

std::string NcLibraryPath(const std::string& fileName) {
  const std::string& directory = ncEngine.settings.DefaultDir;
  if (directory.empty()) return fileName;
  return directory.back() == '/' ? directory + fileName : directory + "/" + fileName;
}

bool NcReadLibraryLine(NcLibraryFile& file) {
  std::string line;
  while (!file.lineTooLong) {
    const LineRead read = ReadBoundedLine(file.handle, line, kLibraryMaxLine);
    if (read == LineRead::kEnd) break;
    ++file.lineNumber;
    if (read == LineRead::kTooLong) {
      file.lineTooLong = true;
      ReportMessage(FormatMessageText(IDS_LINE_TOO_LONG, file.lineNumber, file.path.c_str(),
                                      static_cast<int>(kLibraryMaxLine)));
      break;
    }
    if (IsComment(line)) continue;
    file.tokens = SplitTokens(line);
    if (!file.tokens.empty()) return true;
  }
  file.tokens.clear();
  return false;
}

bool NcLibraryFileFailed(const NcLibraryFile& file) { return file.handle == nullptr || std::ferror(file.handle); }

bool NcFindLibraryEntry(NcLibraryFile& file, const std::string& fileName, const char* name,
                        unsigned notFoundId) {
  file.path = NcLibraryPath(fileName);
  std::string reason;
  file.handle = OpenRegularFile(file.path, "r", reason);
  if (file.handle != nullptr) {
    while (NcReadLibraryLine(file))
      if (file.tokens.size() >= 2 && file.tokens[0] == "Name" && file.tokens[1] == name) return true;
  }
  if (file.lineTooLong) return false;
  if (NcLibraryFileFailed(file))
    ReportMessage(FormatMessageText(IDS_LIBRARY_OPEN_FAILED, file.path.c_str(),
                                    file.handle == nullptr ? reason.c_str() : SysErrorText()));
  else
    ReportMessage(FormatMessageText(notFoundId, name));
  return false;
}

bool NcLibraryNumber(const std::string& token, double& value) {
  if (ReadLeadingDecimal(token.c_str(), value) && FitsFloat(value)) return true;
  value = 0;
  return false;
}

bool NcLibraryNumbersAfterKeyword(const std::vector<std::string>& tokens, std::size_t count,
                                  double* values) {
  if (tokens.size() < count + 1) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (!NcLibraryNumber(tokens[i + 1], values[i])) return false;
  return true;
}
