// Putting tools on a machine: the tool assembly of a slot on a milling
// machine's spindle, every slot's tool on a turning machine's turret
// stations, and the tool change of each.
#include <cstdint>

#include "machine/assembly.h"
#include "machine/machine.h"
#include "machine/tool_libraries.h"
#include "machine/tool_slot_list.h"
#include "machine/turret_indexer.h"

namespace {

// Takes the assembly off its parent and deletes it: the result of the
// removal, 1 when it was taken off.
std::int16_t Unmount(Assembly*& mounted) {
  Assembly* parent = mounted ? mounted->Owner() : nullptr;
  if (!parent) return 0;
  const std::int16_t removed = parent->RemoveChild(mounted);
  if (removed == 1) {
    delete mounted;
    mounted = nullptr;
  }
  return removed;
}

// The slot's tool assembly, built afresh; null when the slot names none or
// it cannot be built.
Assembly* BuildSlotTool(const ToolSlotList& slots, std::int32_t number,
                        ToolLibraries& libraries) {
  ToolAssembly* record = slots.FindAssembly(number, libraries.toolAssemblies);
  if (!record || record->Build(libraries) < 0) return nullptr;
  return record->TakeAssembly();
}

void Hang(Assembly* part, Assembly* parent) {
  part->owner = parent;
  parent->children.Add(part);
}

}  // namespace

TurretIndexer* Machine::TurretOfTool(std::int32_t number, std::int32_t& station,
                                     bool lastWhenBeyond) const {
  if (number < 1) return nullptr;
  std::int32_t rest = number;
  TurretIndexer* last = nullptr;
  for (TurretIndexer* turret : turretIndexers) {
    last = turret;
    if (turret->stationCount >= rest) {
      station = rest;
      return turret;
    }
    rest -= turret->stationCount;
  }
  station = rest;
  return lastWhenBeyond ? last : nullptr;
}

std::int16_t Machine::MountToolAssembly(ToolSlotList& slots, std::int32_t number,
                                        ToolLibraries& libraries) {
  if (slots.IsEmpty()) return -1;
  if (!machineAssembly) return -2;
  ToolSlot* slot = slots.FindSlot(number);
  const ToolAssembly* record = slots.FindAssembly(number, libraries.toolAssemblies);
  if (mountedToolAssembly && record && mountedToolAssembly->name == record->name) return 1;
  Assembly* spindle = nullptr;
  std::int16_t result = 1;
  if (mountedToolAssembly) {
    spindle = mountedToolAssembly->Owner();
    // The slot that held it no longer does.
    for (ToolSlot* each : slots) {
      if (each->mounted == mountedToolAssembly) each->mounted = nullptr;
    }
    result = Unmount(mountedToolAssembly);
    if (!record) return 1;
  } else {
    machineAssembly->FindAssembly("Spindle", spindle, true);
  }
  if (!spindle) return -2;
  Assembly* tool = BuildSlotTool(slots, number, libraries);
  if (!tool) {
    if (slot) slot->mounted = nullptr;
    return -1;
  }
  if (workingAttachPoint.Dot(workingAttachPoint) != 0.0) {
    tool->Translate(workingAttachPoint.x, workingAttachPoint.y, workingAttachPoint.z);
  }
  Hang(tool, spindle);
  mountedToolAssembly = tool;
  if (slot) slot->mounted = tool;
  return result;
}

std::int16_t Machine::MountTurretTools(ToolSlotList& slots, ToolLibraries& libraries) {
  if (slots.IsEmpty()) return -1;
  if (!machineAssembly || turretIndexers.GetCount() == 0) return -2;
  std::int16_t result = 1;
  for (ToolSlot* slot : slots) {
    std::int32_t station = 0;
    TurretIndexer* turret = TurretOfTool(slot->number, station, false);
    if (!turret) continue;
    if (!turret->turretAssembly) return -2;
    if (slot->mounted) result = Unmount(slot->mounted);
    Assembly* tool = BuildSlotTool(slots, slot->number, libraries);
    if (!tool) continue;
    Vector3 point, direction;
    turret->StationFrame(station, point, direction);
    // The tool points down its own -z; turn that onto the station and
    // carry its origin to the station's tool point.
    Matrix4 place;
    place.RotateOnto(Vector3(), Vector3(0, 0, -1), direction);
    Matrix4 move;
    move.Translate(point.x, point.y, point.z);
    Matrix4::Multiply(place, place, move);
    tool->Transform(place);
    Hang(tool, turret->turretAssembly);
    slot->mounted = tool;
  }
  return result;
}

std::int16_t Machine::LoadTools(ToolSlotList& slots, std::int32_t number,
                                ToolLibraries& libraries) {
  if (family.Contains("Milling")) return MountToolAssembly(slots, number, libraries);
  if (family.Contains("Turning")) return MountTurretTools(slots, libraries);
  return 0;
}

std::int16_t Machine::ChangeTool(ToolSlotList& slots, std::int32_t number,
                                 ToolLibraries& libraries) {
  if (family.Contains("Milling")) return MountToolAssembly(slots, number, libraries);
  if (!family.Contains("Turning") || turretIndexers.GetCount() == 0) return 0;
  std::int32_t station = 0;
  TurretIndexer* turret = TurretOfTool(number, station, true);
  return turret ? turret->IndexTo(station) : -1;
}

void Machine::ListToolStations(LinkedList& stations) const {
  std::int32_t number = 0;
  for (const TurretIndexer* turret : turretIndexers) {
    for (std::int32_t i = 0; i < turret->stationCount; ++i) {
      stations.AddTail(new ListNode(new std::int32_t(++number)));
    }
  }
}
