#include "foundation/file_locations.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "foundation/replaced_file.h"
#include "foundation/text_file.h"

String CurrentDirectory;
String CurrentDrive;
String DefaultsDirectory;
String ToolsDirectory;
String MachinesDirectory;
String ProgramsDirectory;
String StocksDirectory;
String FixturesDirectory;
String MachineFileDirectory;
std::int16_t FilesDefChanged = 0;

namespace {

struct FilesDefEntry {
  const char* key;
  String& directory;
};

// files.def's keys in the order they are written; DefaultsDirectory is
// written for the reader's information but never read back.
const FilesDefEntry kFilesDefEntries[] = {
    {"MachinesDirectory", MachinesDirectory}, {"ToolsDirectory", ToolsDirectory},
    {"ProgramsDirectory", ProgramsDirectory}, {"StocksDirectory", StocksDirectory},
    {"FixturesDirectory", FixturesDirectory}, {"DefaultsDirectory", DefaultsDirectory},
};
constexpr int kReadBackEntries = 5;

const char* TextOf(const String& text) {
  const char* characters = text.CharAt(0);
  return characters ? characters : "";
}

// directory + "/" + leaf, without doubling a "/" that ends the directory.
String JoinPath(const String& directory, const char* leaf) {
  std::string path = TextOf(directory);
  if (path.empty() || path.back() != '/') path += '/';
  return String((path + leaf).c_str());
}

bool ReadWorkingDirectory(std::string& directory) {
  std::string buffer(256, '\0');
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return false;
    buffer.resize(buffer.size() * 2);
  }
  directory = buffer.c_str();
  return true;
}

String FilesDefPath() { return JoinPath(DefaultsDirectory, "files.def"); }

}  // namespace

void InitFileLocations() {
  std::string directory;
  if (!ReadWorkingDirectory(directory)) std::perror("_getcwd error");
  CurrentDirectory = directory.c_str();
  CurrentDrive = "";
  DefaultsDirectory = JoinPath(CurrentDirectory, "defaults");
  ToolsDirectory = JoinPath(CurrentDirectory, "tools");
  MachinesDirectory = JoinPath(CurrentDirectory, "machines");
  ProgramsDirectory = JoinPath(CurrentDirectory, "programs");
  StocksDirectory = JoinPath(CurrentDirectory, "stocks");
  FixturesDirectory = JoinPath(CurrentDirectory, "fixtures");
}

int ReadFilesDef() {
  TextFile file(TextOf(FilesDefPath()));
  if (!file.Open("r")) return -1;
  while (file.ReadLine(250, true)) {
    // A directory cut short by the line limit would point elsewhere.
    if (!file.LineIsWhole()) continue;
    String key = file.FirstToken();
    for (int i = 0; i < kReadBackEntries; ++i) {
      if (key == kFilesDefEntries[i].key) kFilesDefEntries[i].directory = file.NextToken();
    }
  }
  file.Close();
  return 1;
}

int WriteFilesDef() {
  ReplacedFile file(TextOf(FilesDefPath()));
  std::FILE* stream = file.Open();
  if (!stream) return -1;
  std::fputs("\t // Gantrove File Defaults\n\n", stream);
  for (const FilesDefEntry& entry : kFilesDefEntries)
    std::fprintf(stream, "%s = %s\n", entry.key, TextOf(entry.directory));
  return file.Commit() ? 1 : -1;
}

int SaveFilesDef() {
  FilesDefChanged = 1;
  return WriteFilesDef();
}
