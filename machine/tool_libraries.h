// ToolLibraries: the tools, holders and tool assemblies of the tools
// directory ("tool.lib", "holder.lib", "toolassm.lib"), each list read from
// its text library and searched by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/library_string.h"
#include "machine/tool_records.h"
#include "modeller/typed_list.h"

// Each list owns its records once loaded. Load replaces the contents with
// the records of the file but those with a damaged number (each reported
// as field damage): their count, 0 for a file without lines, -1 when it
// cannot be opened. Find: the first record of that exact name, or null.
class ToolList : public TypedList<ToolRecord> {
 public:
  ToolList() : TypedList(100) {}
  ~ToolList() override { DeleteAll(); }
  std::int16_t Load(const String& path);
  ToolRecord* Find(const String& name) const;
};

class HolderList : public TypedList<HolderRecord> {
 public:
  HolderList() : TypedList(100) {}
  ~HolderList() override { DeleteAll(); }
  std::int16_t Load(const String& path);
  HolderRecord* Find(const String& name) const;
};

class ToolAssemblyList : public TypedList<ToolAssembly> {
 public:
  ToolAssemblyList() : TypedList(100) {}
  ~ToolAssemblyList() override { DeleteAll(); }
  std::int16_t Load(const String& path);
  ToolAssembly* Find(const String& name) const;
};

struct ToolLibraries {
  ToolList tools;
  HolderList holders;
  ToolAssemblyList toolAssemblies;
};

// Loads the three libraries from ToolsDirectory; the result is that of the
// tool assemblies, whose file the simulation cannot do without.
std::int16_t LoadToolLibraries(ToolLibraries& libraries);
// The files LoadToolLibraries reads.
std::vector<std::string> ToolLibraryFiles();
// Deletes every record of the three lists.
void ClearToolLibraries(ToolLibraries& libraries);
