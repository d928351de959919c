// Reading and searching the three tool libraries.
#include "machine/tool_libraries.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_locations.h"
#include "foundation/session_logs.h"
#include "machine/field_damage.h"
#include "machine/library_file.h"

namespace {

template <class Record>
struct FloatKey {
  const char* key;
  float Record::*field;
  bool scaled;
};

const FloatKey<ToolRecord> kToolFloats[] = {
    {"Diameter", &ToolRecord::diameter, true},
    {"Height", &ToolRecord::height, true},
    {"AlphaAngle", &ToolRecord::alphaAngle, false},
    {"BetaAngle", &ToolRecord::betaAngle, false},
    {"CornerRadius", &ToolRecord::cornerRadius, true},
    {"ELength", &ToolRecord::eLength, true},
    {"FLength", &ToolRecord::fLength, true},
    {"LengthCompensation", &ToolRecord::lengthCompensation, true},
    {"DiaCompensation", &ToolRecord::diaCompensation, true},
    {"MountingLength", &ToolRecord::mountingLength, true},
    {"ShankLength", &ToolRecord::shankLength, true},
    {"ShankDia", &ToolRecord::shankDia, true},
};

const FloatKey<HolderRecord> kHolderFloats[] = {
    {"Diameter", &HolderRecord::diameter, true},
    {"Length", &HolderRecord::length, true},
    {"FlangeDiameter", &HolderRecord::flangeDiameter, true},
    {"FlangeLength", &HolderRecord::flangeLength, true},
    {"MaxTaperDiameter", &HolderRecord::maxTaperDiameter, true},
    {"MinTaperDiameter", &HolderRecord::minTaperDiameter, true},
    {"TaperLength", &HolderRecord::taperLength, true},
};

template <class Record, std::size_t count>
bool ApplyFloat(const FloatKey<Record> (&keys)[count], Record& record, const String& key,
                LibraryLine& line) {
  for (const FloatKey<Record>& entry : keys) {
    if (key != entry.key) continue;
    if (entry.scaled) {
      line.Length(record.*entry.field);
    } else {
      line.Number(record.*entry.field);
    }
    return true;
  }
  return false;
}

// Each reads a keyword line into its record; false for a keyword the
// library does not have.
bool ApplyToolLine(ToolRecord& tool, const String& key, LibraryLine& line) {
  if (ApplyFloat(kToolFloats, tool, key, line)) return true;
  if (key == "Family") {
    line.Text(tool.family);
  } else if (key == "Type") {
    line.Text(tool.type);
  } else if (key == "MountPoint") {
    line.Point(tool.mountPoint, true);
  } else {
    return false;
  }
  return true;
}

bool ApplyHolderLine(HolderRecord& holder, const String& key, LibraryLine& line) {
  if (ApplyFloat(kHolderFloats, holder, key, line)) return true;
  if (key == "Family") {
    line.Text(holder.family);
  } else if (key == "Type") {
    line.Text(holder.type);
  } else if (key == "MountPoint") {
    line.Point(holder.mountPoint, true);
  } else if (key == "MountDirection") {
    line.Point(holder.mountDirection, true);
  } else {
    return false;
  }
  return true;
}

bool ApplyToolAssemblyLine(ToolAssembly& assembly, const String& key, LibraryLine& line) {
  if (key == "Family") {
    line.Text(assembly.family);
  } else if (key == "Tool") {
    line.Text(assembly.tool);
  } else if (key == "ToolHolder") {
    line.Text(assembly.holder);
  } else if (key == "SetLength") {
    line.Length(assembly.setLength);
  } else if (key == "FileName") {
    if (line.Text(assembly.fileName)) assembly.hasFileName = 1;
  } else {
    return false;
  }
  return true;
}

// Why a cutter or holder record builds no solid ("" when it does): the
// sizes its profile is made from are missing. A tool assembly has none of
// its own.
std::string SizeProblem(const ToolRecord& tool) {
  return tool.diameter > 0.0f && tool.height > 0.0f ? "" : "its Diameter and Height must be above 0";
}
std::string SizeProblem(const HolderRecord& holder) {
  return holder.diameter > 0.0f ? "" : "its Diameter must be above 0";
}
std::string SizeProblem(const ToolAssembly&) { return {}; }

// A record of values but no size would be mounted without its solid: the
// load goes on past it, as past a name without values, and says so.
// A damaged record is left out of the library for its damage alone.
template <class Record>
void SayRecordsWithoutSize(const String& path, const std::vector<std::pair<const Record*, int>>& valued,
                           const std::vector<Record*>& damaged) {
  for (const auto& [record, line] : valued) {
    const bool leftOut = std::find(damaged.begin(), damaged.end(), record) != damaged.end();
    const std::string problem = leftOut ? "" : SizeProblem(*record);
    if (!problem.empty())
      ReportLoadError(std::string(path.Text()) + " line " + std::to_string(line) + ": \"" + record->name.Text() +
                      "\" has no size: " + problem);
  }
}

// Replaces list's records with those of the file at path. A record with a
// damaged line (a value, a unit word or a keyword) is refused whole: a tool
// of other sizes than written is not the tool. The number of records kept.
template <class Record>
std::int16_t LoadList(TypedList<Record>& list, const String& path, const char* headerKey,
                      bool (*apply)(Record&, const String&, LibraryLine&)) {
  list.DeleteAll();
  std::vector<Record*> damaged;
  // The records given values, with the lines that name them.
  std::vector<std::pair<const Record*, int>> valued;
  int nameLine = 0;
  // The damage said before the newest record's lines.
  int damageBefore = 0;
  const auto closeRecord = [&list, &damaged, &damageBefore] {
    if (list.GetCount() > 0 && FieldDamageCount() != damageBefore) damaged.push_back(list.GetLast());
  };
  std::int16_t records = ReadLibraryFile(
      path, headerKey,
      [&list, &nameLine, &damageBefore, &closeRecord](const String& name, int line) {
        closeRecord();
        Record* record = new Record;
        record->name = name;
        list.Add(record);
        nameLine = line;
        damageBefore = FieldDamageCount();
      },
      [&list, &valued, &nameLine, apply](const String& key, LibraryLine& line) {
        if (valued.empty() || valued.back().first != list.GetLast()) valued.emplace_back(list.GetLast(), nameLine);
        return apply(*list.GetLast(), key, line);
      });
  closeRecord();
  SayRecordsWithoutSize(path, valued, damaged);
  for (Record* record : damaged) {
    if (records > 0) --records;
    WriteOutputLog(("Error: " + std::string(path.Text()) + ": " + record->name.Text() +
                    " is left out of the library: a value of it is damaged").c_str(),
                   true);
    list.Remove(record);
    delete record;
  }
  return records;
}

template <class Record>
Record* FindRecord(const TypedList<Record>& list, const String& name) {
  for (Record* record : list) {
    if (record->name == name) return record;
  }
  return nullptr;
}

String LibraryPath(const char* leaf) {
  const char* directory = ToolsDirectory.CharAt(0);
  std::string path = directory ? directory : "";
  if (path.empty() || path.back() != '/') path += '/';
  return String((path + leaf).c_str());
}

}  // namespace

std::int16_t ToolList::Load(const String& path) {
  return LoadList<ToolRecord>(*this, path, "ToolName", ApplyToolLine);
}

ToolRecord* ToolList::Find(const String& name) const { return FindRecord(*this, name); }

std::int16_t HolderList::Load(const String& path) {
  return LoadList<HolderRecord>(*this, path, "HolderName", ApplyHolderLine);
}

HolderRecord* HolderList::Find(const String& name) const { return FindRecord(*this, name); }

std::int16_t ToolAssemblyList::Load(const String& path) {
  return LoadList<ToolAssembly>(*this, path, "ToolAssembly", ApplyToolAssemblyLine);
}

ToolAssembly* ToolAssemblyList::Find(const String& name) const {
  return FindRecord(*this, name);
}

std::int16_t LoadToolLibraries(ToolLibraries& libraries) {
  libraries.tools.Load(LibraryPath("tool.lib"));
  libraries.holders.Load(LibraryPath("holder.lib"));
  return libraries.toolAssemblies.Load(LibraryPath("toolassm.lib"));
}

std::vector<std::string> ToolLibraryFiles() {
  return {LibraryPath("tool.lib").Text(), LibraryPath("holder.lib").Text(), LibraryPath("toolassm.lib").Text()};
}

void ClearToolLibraries(ToolLibraries& libraries) {
  libraries.tools.DeleteAll();
  libraries.holders.DeleteAll();
  libraries.toolAssemblies.DeleteAll();
}
