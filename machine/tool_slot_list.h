// ToolSlotList: the machine's tool slots, each a number and the name of the
// tool assembly it holds (empty when free). The list owns its slots.
#pragma once

#include <cstdint>

#include "foundation/library_string.h"
#include "foundation/linked_list.h"
#include "modeller/typed_list.h"

struct ToolAssembly;
class ToolAssemblyList;

class Assembly;

struct ToolSlot {
  std::int32_t number = 0;
  String assemblyName;
  // The tool assembly mounted for this slot; the machine's tree owns it.
  Assembly* mounted = nullptr;
};

class ToolSlotList : public TypedList<ToolSlot> {
 public:
  ToolSlotList() : TypedList(100) {}
  ~ToolSlotList() override { DeleteAll(); }

  bool IsEmpty() const { return GetCount() == 0; }
  // 0 or empty for an index out of range.
  std::int32_t NumberAt(int index) const;
  String AssemblyNameAt(int index) const;
  // The first slot of that number, or null.
  ToolSlot* FindSlot(std::int32_t number) const;
  // One free slot for each number of the list, whose items point to
  // std::int32_t, replacing every slot held.
  void SetFromNumbers(const LinkedList& numbers);
  // The library's tool assembly named by the slot of that number; null when
  // the slot is missing or free.
  ToolAssembly* FindAssembly(std::int32_t number, const ToolAssemblyList& library) const;
};
