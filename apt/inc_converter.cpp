#include "apt/inc_converter.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "apt/inc_reader.h"
#include "apt/inc_translator.h"
#include "foundation/bounded_line.h"
#include "foundation/converter_output.h"
#include "foundation/regular_file.h"
#include "foundation/replaced_file.h"
#include "foundation/same_file.h"
#include "foundation/text_case.h"

namespace {

struct IncConverterState {
  std::FILE* config = nullptr;
  std::string programDirectory;
  int counter = 0;
};

IncConverterState converter;

const char kConfigName[] = "vozidud.cfg";

// How every CL file of the translation begins: a comment, which the APT
// reader passes over, that tells the translation from a CAM system's CL.
constexpr std::string_view kClHeader = "$$ INC to APT CL translation of ";

// Says why the CL file named could not be written (a folder of that name,
// a folder that is not there, a full disk); the translation failed.
int ClNotWritten(const ReplacedFile& cl) {
  std::printf("cannot write %s: %s\n", cl.Path().c_str(), cl.Error().c_str());
  return 0;
}

std::string WithSlash(const std::string& directory) {
  return directory.empty() || directory.back() == '/' ? directory : directory + "/";
}

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// The configuration's lines are short; reading stops at one that is not.
constexpr std::size_t kConfigMaxLine = 4096;

bool ReadConfigLine(std::FILE* file, std::string& line) {
  return ReadBoundedLine(file, line, kConfigMaxLine) == LineRead::kLine;
}

// Where the extension's "." sits, or npos when the file name has none.
std::size_t ExtensionDot(const std::string& name) {
  std::size_t dot = name.rfind('.');
  std::size_t slash = name.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return std::string::npos;
  return dot;
}

}  // namespace

void IncConverterInit(const std::string& programPath) {
  IncCloseConfig();
  std::size_t slash = programPath.rfind('/');
  converter.programDirectory = slash == std::string::npos ? "" : programPath.substr(0, slash + 1);
  converter.counter = 0;
}

int IncNextCounter() { return ++converter.counter; }

int IncGetCounter() { return converter.counter; }

int IncOpenConfig() {
  std::string candidates[3] = {kConfigName, "", converter.programDirectory + kConfigName};
  if (const char* directory = std::getenv("VOZIDUD")) candidates[1] = WithSlash(directory) + kConfigName;
  for (const std::string& candidate : candidates) {
    if (candidate.empty()) continue;
    // Only a regular file: a named pipe would wait for a writer.
    std::string reason;
    converter.config = OpenRegularFile(candidate, "r", reason);
    if (converter.config != nullptr) return 0;
  }
  return -1;
}

bool IncConfigIsOpen() { return converter.config != nullptr || IncOpenConfig() == 0; }

void IncCloseConfig() {
  if (converter.config != nullptr) std::fclose(converter.config);
  converter.config = nullptr;
}

int IncConfigValue(std::string& value, const std::string& key, int index) {
  if (!IncConfigIsOpen() || index < 1) return -1;
  std::rewind(converter.config);
  std::string line;
  while (ReadConfigLine(converter.config, line)) {
    if (line.empty() || IsSeparator(line[0])) continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (!SameIgnoringCase(word, key)) continue;
    for (int i = 0; i < index; ++i)
      if (!(words >> word)) return -1;
    value = word;
    return 0;
  }
  return -1;
}

std::string IncSetExtension(const std::string& name, const std::string& extension, bool replace) {
  std::size_t dot = ExtensionDot(name);
  if (dot != std::string::npos && !replace) return name;
  return name.substr(0, dot) + "." + extension;
}

std::string IncSetDirectory(const std::string& path, const std::string& directory, bool replace) {
  std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && !replace) return path;
  std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  return WithSlash(directory) + fileName;
}

std::string IncMakeFullPath(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return WithSlash(std::filesystem::current_path().string()) + name;
}

int IncOpenOutputFile(std::FILE*& file, std::string& pathOut, const std::string& name,
                      const std::string& configKey, const std::string& extension,
                      const std::string& mode, int flags) {
  const bool replaceExtension = (flags & 1) != 0;
  const bool replaceDirectory = (flags & 2) != 0;
  file = nullptr;
  if (mode.find('r') != std::string::npos && !replaceDirectory) {
    std::string candidate = IncSetExtension(name, extension, replaceExtension);
    file = std::fopen(candidate.c_str(), mode.c_str());
    if (file != nullptr) {
      pathOut = candidate;
      return 0;
    }
  }
  std::string path = name;
  std::string directory;
  if (IncConfigValue(directory, configKey, 1) == 0)
    path = IncSetDirectory(path, directory, replaceDirectory);
  pathOut = IncSetExtension(path, extension, replaceExtension);
  file = std::fopen(pathOut.c_str(), mode.c_str());
  if (file == nullptr) return -1;
  std::setvbuf(file, nullptr, _IOFBF, 8192);
  return 0;
}

void IncReportResult(bool failed, const std::string& inputName, const std::string& outputName) {
  std::printf("%s%s\n", inputName.c_str(), failed ? " Unsuccessful" : " Successful");
  if (!failed && !outputName.empty()) std::printf("Output file: %s\n", outputName.c_str());
}

int IncTestDriver(const std::string& path, const std::string& clPath) {
  // An INC file named ".cl" would be replaced by its own translation.
  if (const std::string clash = OutputOverInput({{"CL file", clPath}}, {{"INC file", path}}); !clash.empty()) {
    std::printf("%s\n", clash.c_str());
    return 0;
  }
  // A CAM system keeps its own CL file beside its INC file.
  if (!ConverterMayReplace(clPath, kClHeader)) {
    std::printf("%s is kept: it was not written by this converter (its first line is not the \"%.*s\" header); "
                "name another CL file to write\n",
                clPath.c_str(), static_cast<int>(kClHeader.size() - 1), kClHeader.data());
    return 0;
  }
  std::FILE* input = IncOpenFile(path);
  if (input == nullptr) return 0;
  // A CL file not written whole leaves the previous one as it was.
  ReplacedFile cl(clPath);
  std::FILE* out = cl.Open();
  if (out == nullptr) {
    std::fclose(input);
    return ClNotWritten(cl);
  }
  std::fprintf(out, "%s\"%s\"\n", kClHeader.data(), std::filesystem::path(path).filename().c_str());
  std::string line;
  bool refused = false;
  for (int got; (got = IncNextAptLine(input, line)) != -1;) {
    if (got == kIncRecordRefused) {
      // Said on the console; a CL file without the record is not the program.
      std::printf("%s\n", line.c_str());
      refused = true;
    } else {
      std::fprintf(out, "%s\n", line.c_str());
    }
  }
  std::fclose(input);
  if (refused) return 0;
  return cl.Commit() ? 1 : ClNotWritten(cl);
}
