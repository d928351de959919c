#include "machine/tool_slot_list.h"

#include "machine/tool_libraries.h"

std::int32_t ToolSlotList::NumberAt(int index) const {
  const ToolSlot* slot = GetAt(index);
  return slot ? slot->number : 0;
}

String ToolSlotList::AssemblyNameAt(int index) const {
  const ToolSlot* slot = GetAt(index);
  return slot ? slot->assemblyName : String("");
}

ToolSlot* ToolSlotList::FindSlot(std::int32_t number) const {
  for (ToolSlot* slot : *this) {
    if (slot->number == number) return slot;
  }
  return nullptr;
}

void ToolSlotList::SetFromNumbers(const LinkedList& numbers) {
  DeleteAll();
  for (const ListNode* node = numbers.head; node; node = node->next) {
    if (!node->item) continue;
    ToolSlot* slot = new ToolSlot;
    slot->number = *static_cast<const std::int32_t*>(node->item);
    slot->assemblyName = "";
    Add(slot);
  }
}

ToolAssembly* ToolSlotList::FindAssembly(std::int32_t number,
                                         const ToolAssemblyList& library) const {
  const ToolSlot* slot = FindSlot(number);
  if (!slot) return nullptr;
  const String name = slot->assemblyName.Trim();
  if (name.Length() == 0) return nullptr;
  return library.Find(name);
}
